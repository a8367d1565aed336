#pragma once

#include <cstdint>

namespace Kest {

// Pixel layouts of CPU images and textures. A name reads the pixel as one
// little-endian word with its first letter in the most significant bits, so the
// 4- and 3-byte formats read backwards in memory ("ARGB8888" is B, G, R, A in
// byte order). Codes 1 to 11 are the layouts an image in memory holds; the rest
// only describe compressed texture files.
enum class PixelFormat : int32_t {
    None = 0,
    ARGB8888 = 1,       // bytes B, G, R, A
    ABGR8888 = 2,       // bytes R, G, B, A
    RGBA4444 = 3,       // word: R 15-12, G 11-8, B 7-4, A 3-0
    RGBA5551 = 4,       // word: R 15-11, G 10-6, B 5-1, A 0
    ARGB4444 = 5,       // word: A 15-12, R 11-8, G 7-4, B 3-0
    ARGB1555 = 6,       // word: A 15, R 14-10, G 9-5, B 4-0
    RGB888 = 7,         // bytes B, G, R
    BGR888 = 8,         // bytes R, G, B
    RGB565 = 9,         // word: R 15-11, G 10-5, B 4-0
    BGR565 = 10,        // word: B 15-11, G 10-5, R 4-0
    A8 = 11,            // alpha, or grey for grey-scale pictures
    ETC1_RGB = 12,
    ETC2_RGB = 13,
    ETC2_RGBA = 14,
    ETC2_RGB_A1 = 15,
    DXT1_RGB = 16,
    DXT1_RGBA = 17,
    DXT3_RGBA = 18,
    DXT5_RGBA = 19,
    PVRTC1_2BPP_RGB = 20,
    PVRTC1_4BPP_RGB = 21,
    PVRTC1_2BPP_RGBA = 22,
    PVRTC1_4BPP_RGBA = 23,
    PVRTC2_2BPP_RGBA = 24,
    PVRTC2_4BPP_RGBA = 25,
};

// What the engine knows about one format. Formats without a byte layout have
// bytes per pixel -1.
struct PixelFormatInfo {
    PixelFormat format { PixelFormat::None };
    const char* name { "no_format" };
    int32_t bytesPerPixel { -1 };
    // The same components in the other byte order, used when the device takes
    // only one of the two; None where there is no such twin.
    PixelFormat twin { PixelFormat::None };
    // Codes 1 to 6 count as having alpha.
    bool hasAlpha { false };
};

// Number of rows of the format table (codes 0 to 25).
constexpr int32_t PixelFormatCount = 26;

// The table row of a format; the "no_format" row for every unknown value.
const PixelFormatInfo& GetPixelFormatInfo(PixelFormat format);

// 4, 3, 2 or 1 for the byte layouts, -1 for every other value.
int32_t GetBytesPerPixel(PixelFormat format);
// The printed name; "no_format" for 0 and every unknown value.
const char* GetPixelFormatName(PixelFormat format);
PixelFormat GetPixelFormatTwin(PixelFormat format);

// Whether pixels of one format can be converted to the other. Only a fixed set
// of pairs can; in particular nothing converts from "RGBA5551", "ARGB1555",
// "RGB565", "BGR565" or "A8".
bool HasPixelConversion(PixelFormat from, PixelFormat to);
// Converts count tightly packed pixels; false, writing nothing, for a pair
// without a conversion.
bool ConvertPixels(PixelFormat from, PixelFormat to, const uint8_t* source, uint8_t* destination, int64_t count);

}
