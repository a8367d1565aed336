#include "engine/resources/BinaryChunkReader.h"

#include "engine/io/Stream.h"

#include <cstring>
#include <vector>

namespace Kest {

BinaryChunkReader::BinaryChunkReader(Stream& stream)
    : m_stream(stream)
{
    const int32_t size = stream.GetSize();
    const int32_t position = stream.GetPosition();
    m_size = size > 0 ? size : 0;
    m_position = position > 0 ? position : 0;
}

bool BinaryChunkReader::ReadBytes(void* destination, int64_t count)
{
    if (count <= 0)
        return count == 0;
    const int64_t wanted = count <= Remaining() ? count : Remaining();
    int64_t done = 0;
    auto* bytes = static_cast<uint8_t*>(destination);
    while (done < wanted) {
        const int32_t step = static_cast<int32_t>(wanted - done > 0x40000000 ? 0x40000000 : wanted - done);
        const int32_t got = m_stream.Read(bytes + done, step);
        if (got <= 0)
            break;
        done += got;
    }
    m_position += done;
    if (done < count)
        std::memset(bytes + done, 0, static_cast<size_t>(count - done));
    return done == count;
}

bool BinaryChunkReader::ReadU16(uint16_t& value)
{
    uint8_t b[2];
    const bool ok = ReadBytes(b, 2);
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return ok;
}

bool BinaryChunkReader::ReadU32(uint32_t& value)
{
    uint8_t b[4];
    const bool ok = ReadBytes(b, 4);
    value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16)
        | (static_cast<uint32_t>(b[3]) << 24);
    return ok;
}

bool BinaryChunkReader::ReadI32(int32_t& value)
{
    uint32_t raw = 0;
    const bool ok = ReadU32(raw);
    value = static_cast<int32_t>(raw);
    return ok;
}

bool BinaryChunkReader::ReadFloats(float* values, int32_t count)
{
    // The formats are little-endian like every target the game runs on.
    return ReadBytes(values, static_cast<int64_t>(count) * 4);
}

bool BinaryChunkReader::ReadString(StringT<char>& text)
{
    uint16_t length = 0;
    if (!ReadU16(length) || !Holds(length, 1))
        return false;
    std::vector<char> bytes(length);
    if (!ReadBytes(bytes.data(), length))
        return false;
    text = StringT<char>(bytes.data(), static_cast<int32_t>(length));
    return true;
}

}
