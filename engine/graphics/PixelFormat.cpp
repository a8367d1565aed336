#include "engine/graphics/PixelFormat.h"

namespace Kest {

namespace {

// One pixel's components at 8 bits each, the common ground of every conversion.
struct PixelRgba {
    uint8_t r { 0 };
    uint8_t g { 0 };
    uint8_t b { 0 };
    uint8_t a { 0 };
};

uint16_t ReadWord(const uint8_t* pixel) { return static_cast<uint16_t>(pixel[0] | (pixel[1] << 8)); }

void WriteWord(uint8_t* pixel, uint32_t word)
{
    pixel[0] = static_cast<uint8_t>(word & 0xFF);
    pixel[1] = static_cast<uint8_t>((word >> 8) & 0xFF);
}

// A 4-bit component widens so that its largest value becomes 255 (0xF -> 0xFF).
uint8_t Widen4(uint32_t v) { return static_cast<uint8_t>((v & 0xF) * 17); }

PixelRgba UnpackARGB8888(const uint8_t* p) { return { p[2], p[1], p[0], p[3] }; }
PixelRgba UnpackABGR8888(const uint8_t* p) { return { p[0], p[1], p[2], p[3] }; }
PixelRgba UnpackRGB888(const uint8_t* p) { return { p[2], p[1], p[0], 255 }; }
PixelRgba UnpackBGR888(const uint8_t* p) { return { p[0], p[1], p[2], 255 }; }

PixelRgba UnpackRGBA4444(const uint8_t* p)
{
    const uint32_t w = ReadWord(p);
    return { Widen4(w >> 12), Widen4(w >> 8), Widen4(w >> 4), Widen4(w) };
}

PixelRgba UnpackARGB4444(const uint8_t* p)
{
    const uint32_t w = ReadWord(p);
    return { Widen4(w >> 8), Widen4(w >> 4), Widen4(w), Widen4(w >> 12) };
}

void PackARGB8888(PixelRgba c, uint8_t* p) { p[0] = c.b; p[1] = c.g; p[2] = c.r; p[3] = c.a; }
void PackABGR8888(PixelRgba c, uint8_t* p) { p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; }
void PackRGB888(PixelRgba c, uint8_t* p) { p[0] = c.b; p[1] = c.g; p[2] = c.r; }
void PackBGR888(PixelRgba c, uint8_t* p) { p[0] = c.r; p[1] = c.g; p[2] = c.b; }

void PackRGBA4444(PixelRgba c, uint8_t* p)
{
    WriteWord(p, ((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
}

void PackARGB4444(PixelRgba c, uint8_t* p)
{
    WriteWord(p, ((c.a >> 4) << 12) | ((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
}

void PackRGBA5551(PixelRgba c, uint8_t* p)
{
    WriteWord(p, ((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a >> 7));
}

void PackRGB565(PixelRgba c, uint8_t* p) { WriteWord(p, ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); }

using F = PixelFormat;

// Indexed by code.
const PixelFormatInfo kFormats[PixelFormatCount] = {
    { F::None, "no_format", -1, F::None, false },
    { F::ARGB8888, "ARGB8888", 4, F::ABGR8888, true },
    { F::ABGR8888, "ABGR8888", 4, F::ARGB8888, true },
    { F::RGBA4444, "RGBA4444", 2, F::ARGB4444, true },
    { F::RGBA5551, "RGBA5551", 2, F::ARGB1555, true },
    { F::ARGB4444, "ARGB4444", 2, F::RGBA4444, true },
    { F::ARGB1555, "ARGB1555", 2, F::RGBA5551, true },
    { F::RGB888, "RGB888", 3, F::BGR888, false },
    { F::BGR888, "BGR888", 3, F::RGB888, false },
    { F::RGB565, "RGB565", 2, F::BGR565, false },
    { F::BGR565, "BGR565", 2, F::RGB565, false },
    { F::A8, "A8", 1, F::None, false },
    { F::ETC1_RGB, "ETC1_RGB", -1, F::None, false },
    { F::ETC2_RGB, "ETC2_RGB", -1, F::None, false },
    { F::ETC2_RGBA, "ETC2_RGBA", -1, F::None, false },
    { F::ETC2_RGB_A1, "ETC2_RGB_A1", -1, F::None, false },
    { F::DXT1_RGB, "DXT1_RGB", -1, F::None, false },
    { F::DXT1_RGBA, "DXT1_RGBA", -1, F::None, false },
    { F::DXT3_RGBA, "DXT3_RGBA", -1, F::None, false },
    { F::DXT5_RGBA, "DXT5_RGBA", -1, F::None, false },
    { F::PVRTC1_2BPP_RGB, "PVRTC1_2BPP_RGB", -1, F::None, false },
    { F::PVRTC1_4BPP_RGB, "PVRTC1_4BPP_RGB", -1, F::None, false },
    { F::PVRTC1_2BPP_RGBA, "PVRTC1_2BPP_RGBA", -1, F::None, false },
    { F::PVRTC1_4BPP_RGBA, "PVRTC1_4BPP_RGBA", -1, F::None, false },
    { F::PVRTC2_2BPP_RGBA, "PVRTC2_2BPP_RGBA", -1, F::None, false },
    { F::PVRTC2_4BPP_RGBA, "PVRTC2_4BPP_RGBA", -1, F::None, false },
};

// One whole run of pixels per conversion, so that the per-pixel work is
// inlined instead of called through the table's pointers.
template <PixelRgba (*Unpack)(const uint8_t*), void (*Pack)(PixelRgba, uint8_t*), int InBytes, int OutBytes>
void ConvertRun(const uint8_t* source, uint8_t* destination, int64_t count)
{
    for (int64_t i = 0; i < count; ++i, source += InBytes, destination += OutBytes)
        Pack(Unpack(source), destination);
}

struct Conversion {
    PixelFormat from;
    PixelFormat to;
    void (*convert)(const uint8_t* source, uint8_t* destination, int64_t count);
};

// The only conversions there are; every other pair has none.
const Conversion kConversions[] = {
    { F::ARGB8888, F::ABGR8888, ConvertRun<UnpackARGB8888, PackABGR8888, 4, 4> },
    { F::ABGR8888, F::ARGB8888, ConvertRun<UnpackABGR8888, PackARGB8888, 4, 4> },
    { F::ABGR8888, F::RGBA4444, ConvertRun<UnpackABGR8888, PackRGBA4444, 4, 2> },
    { F::ABGR8888, F::RGBA5551, ConvertRun<UnpackABGR8888, PackRGBA5551, 4, 2> },
    { F::ABGR8888, F::BGR888, ConvertRun<UnpackABGR8888, PackBGR888, 4, 3> },
    { F::ABGR8888, F::RGB565, ConvertRun<UnpackABGR8888, PackRGB565, 4, 2> },
    { F::RGBA4444, F::ABGR8888, ConvertRun<UnpackRGBA4444, PackABGR8888, 2, 4> },
    { F::RGBA4444, F::RGBA5551, ConvertRun<UnpackRGBA4444, PackRGBA5551, 2, 2> },
    { F::RGBA4444, F::ARGB4444, ConvertRun<UnpackRGBA4444, PackARGB4444, 2, 2> },
    { F::RGBA4444, F::BGR888, ConvertRun<UnpackRGBA4444, PackBGR888, 2, 3> },
    { F::RGBA4444, F::RGB565, ConvertRun<UnpackRGBA4444, PackRGB565, 2, 2> },
    { F::ARGB4444, F::RGBA4444, ConvertRun<UnpackARGB4444, PackRGBA4444, 2, 2> },
    { F::RGB888, F::ABGR8888, ConvertRun<UnpackRGB888, PackABGR8888, 3, 4> },
    { F::RGB888, F::RGBA4444, ConvertRun<UnpackRGB888, PackRGBA4444, 3, 2> },
    { F::RGB888, F::BGR888, ConvertRun<UnpackRGB888, PackBGR888, 3, 3> },
    { F::BGR888, F::ABGR8888, ConvertRun<UnpackBGR888, PackABGR8888, 3, 4> },
    { F::BGR888, F::RGBA4444, ConvertRun<UnpackBGR888, PackRGBA4444, 3, 2> },
    { F::BGR888, F::RGB888, ConvertRun<UnpackBGR888, PackRGB888, 3, 3> },
};

const Conversion* FindConversion(PixelFormat from, PixelFormat to)
{
    for (const Conversion& c : kConversions)
        if (c.from == from && c.to == to)
            return &c;
    return nullptr;
}

}

bool HasPixelConversion(PixelFormat from, PixelFormat to) { return FindConversion(from, to) != nullptr; }

bool ConvertPixels(PixelFormat from, PixelFormat to, const uint8_t* source, uint8_t* destination, int64_t count)
{
    const Conversion* conversion = FindConversion(from, to);
    if (!conversion)
        return false;
    conversion->convert(source, destination, count);
    return true;
}

const PixelFormatInfo& GetPixelFormatInfo(PixelFormat format)
{
    const int32_t code = static_cast<int32_t>(format);
    if (code < 0 || code >= PixelFormatCount)
        return kFormats[0];
    return kFormats[code];
}

int32_t GetBytesPerPixel(PixelFormat format) { return GetPixelFormatInfo(format).bytesPerPixel; }

const char* GetPixelFormatName(PixelFormat format) { return GetPixelFormatInfo(format).name; }

PixelFormat GetPixelFormatTwin(PixelFormat format) { return GetPixelFormatInfo(format).twin; }

}
