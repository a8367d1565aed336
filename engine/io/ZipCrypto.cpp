#include "engine/io/ZipCrypto.h"

#include <zlib.h>

namespace Kest {

namespace {

const z_crc_t* CrcTable()
{
    static const z_crc_t* table = get_crc_table();
    return table;
}

// One step of the reflected CRC-32 over one byte, without the pre- and
// post-inversion of a whole-buffer CRC: the key schedule works on raw steps.
inline uint32_t CrcStep(uint32_t value, uint8_t byte)
{
    return static_cast<uint32_t>(CrcTable()[(value ^ byte) & 0xFFu]) ^ (value >> 8);
}

}

ZipCrypto::ZipCrypto(const char* password)
{
    if (!password)
        return;
    for (const char* p = password; *p != 0; ++p)
        UpdateKeys(static_cast<uint8_t>(*p));
}

uint8_t ZipCrypto::CheckByte(uint32_t flag, uint32_t crc, uint32_t dosDate)
{
    // With a data descriptor the writer did not know the CRC when it wrote the
    // header, so it used the file time instead (low 16 bits of the DOS stamp).
    if ((flag & 0x8u) != 0)
        return static_cast<uint8_t>((dosDate >> 8) & 0xFFu);
    return static_cast<uint8_t>(crc >> 24);
}

bool ZipCrypto::DecryptHeader(uint8_t* header, uint8_t checkByte)
{
    Decrypt(header, HeaderSize);
    return header[HeaderSize - 1] == checkByte;
}

void ZipCrypto::Decrypt(uint8_t* bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t plain = static_cast<uint8_t>(bytes[i] ^ NextKeyByte());
        UpdateKeys(plain);
        bytes[i] = plain;
    }
}

uint8_t ZipCrypto::NextKeyByte() const
{
    const uint32_t temp = (m_keys[2] | 2u) & 0xFFFFu;
    return static_cast<uint8_t>(((temp * (temp ^ 1u)) >> 8) & 0xFFu);
}

void ZipCrypto::UpdateKeys(uint8_t plain)
{
    m_keys[0] = CrcStep(m_keys[0], plain);
    m_keys[1] = m_keys[1] + (m_keys[0] & 0xFFu);
    m_keys[1] = m_keys[1] * 134775813u + 1u;
    m_keys[2] = CrcStep(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
}

}
