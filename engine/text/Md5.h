#pragma once

#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>

namespace Kest {

// MD5 digest (RFC 1321) of the text's bytes (no terminator) as 32 lowercase
// hexadecimal digits. The empty text gives the digest of zero bytes.
StringT<char> Md5Hex(StringViewT<char> text);

// Incremental MD5 for inputs that arrive in pieces.
class Md5 {
public:
    static constexpr int DigestSize = 16;

    Md5();

    void Update(const void* data, size_t size);
    // Writes the digest and clears the context to zeros, so no trace of the
    // input stays behind; Reset before reusing it.
    void Finish(uint8_t digest[DigestSize]);
    void Reset();

private:
    void Transform(const uint8_t* block);

    uint32_t m_state[4] {};
    // Processed bits, low half first.
    uint32_t m_bitCount[2] {};
    uint8_t m_buffer[64] {};
};

}
