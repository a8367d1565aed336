#include "engine/graphics/ImageDecoder.h"

#include <cstring>

namespace Kest {

bool IsPngData(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool IsJpegData(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

bool IsWebpData(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0;
}

bool IsTgaData(const uint8_t* bytes, int32_t count)
{
    if (!bytes || count < 18)
        return false;
    const uint8_t colourMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint8_t depth = bytes[16];
    return (imageType == 1 || imageType == 2 || imageType == 3) && colourMapType <= 1
        && (depth == 8 || depth == 16 || depth == 24 || depth == 32);
}

}
