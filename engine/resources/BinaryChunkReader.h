#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;

// Reads the little-endian values of the MDL and ANIM chunk formats and knows
// how many bytes the stream still holds, so a count read from the file can be
// checked before anything is sized by it.
class BinaryChunkReader {
public:
    explicit BinaryChunkReader(Stream& stream);

    // False when fewer bytes than asked remained (the rest is left zero).
    bool ReadBytes(void* destination, int64_t count);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadFloats(float* values, int32_t count);
    // A u16 byte count and that many bytes.
    bool ReadString(StringT<char>& text);

    // Whether count items of itemSize bytes fit in what remains.
    bool Holds(int64_t count, int64_t itemSize) const { return count >= 0 && count * itemSize <= Remaining(); }
    int64_t Remaining() const { return m_size - m_position; }

private:
    Stream& m_stream;
    int64_t m_size { 0 };
    int64_t m_position { 0 };
};

}
