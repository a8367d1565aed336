#pragma once

#include <cstdint>

namespace Kest {

// The traditional zip encryption (a stream cipher keyed by the password) on the
// reading side: an encrypted entry's data is a 12-byte header followed by the
// entry's (possibly deflated) bytes, all XORed with the key stream.
class ZipCrypto {
public:
    static constexpr int32_t HeaderSize = 12;

    // Keys derived from the password's bytes (a zero byte ends the password).
    explicit ZipCrypto(const char* password);

    // Decrypts the 12-byte header in place and compares its last byte with the
    // check byte the archive promises: the high byte of the CRC-32, or of the
    // DOS time when the entry has a trailing data descriptor (flag bit 3). A
    // mismatch means a wrong password (or damage) in 255 of 256 cases.
    bool DecryptHeader(uint8_t* header, uint8_t checkByte);
    // Decrypts bytes in place, continuing the key stream.
    void Decrypt(uint8_t* bytes, int32_t count);

    // The check byte for an entry from its central-directory data.
    static uint8_t CheckByte(uint32_t flag, uint32_t crc, uint32_t dosDate);

private:
    uint8_t NextKeyByte() const;
    void UpdateKeys(uint8_t plain);

    uint32_t m_keys[3] { 0x12345678u, 0x23456789u, 0x34567890u };
};

}
