#include "engine/graphics/DdsReader.h"

#include "engine/io/Stream.h"
#include "engine/graphics/TextureImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kest {

namespace {

constexpr uint32_t kMagic = 0x20534444;  // "DDS " read as a little-endian word
constexpr int32_t kHeaderSize = 124;

// Offsets within the header, counted from the byte after the magic.
constexpr int32_t kHeightOffset = 8;
constexpr int32_t kWidthOffset = 12;
constexpr int32_t kDepthOffset = 20;
constexpr int32_t kMipMapCountOffset = 24;
constexpr int32_t kPixelFormatFlagsOffset = 76;
constexpr int32_t kFourCCOffset = 80;
constexpr int32_t kCaps2Offset = 108;

constexpr uint32_t kAlphaPixelsFlag = 0x1;
constexpr uint32_t kFourCCFlag = 0x4;
constexpr uint32_t kCubeMapCaps = 0x200;
constexpr uint32_t kVolumeCaps = 0x200000;

// A 32-bit size allows no more levels than this; a header asking for more is
// damaged.
constexpr uint32_t kMaxLevels = 32;

enum class HeaderCheck { Ok, NotDds, BadSize, CubeOrVolume, NoFourCC, UnknownFourCC };

struct DdsHeader {
    uint32_t height { 0 };
    uint32_t width { 0 };
    uint32_t depth { 0 };
    uint32_t mipMapCount { 0 };
    PixelFormat format { PixelFormat::None };
};

uint32_t ReadUint32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

HeaderCheck ReadHeader(Stream& stream, DdsHeader& out)
{
    uint8_t magic[4];
    uint8_t header[kHeaderSize];
    if (stream.Read(magic, 4) != 4 || ReadUint32(magic) != kMagic)
        return HeaderCheck::NotDds;
    if (stream.Read(header, kHeaderSize) != kHeaderSize)
        return HeaderCheck::NotDds;
    out.height = ReadUint32(header + kHeightOffset);
    out.width = ReadUint32(header + kWidthOffset);
    out.depth = ReadUint32(header + kDepthOffset);
    out.mipMapCount = ReadUint32(header + kMipMapCountOffset);
    // Sizes are signed 32-bit everywhere after the header, and a level's byte
    // size computed from larger ones would overflow even in 64 bits.
    if (out.width > INT32_MAX || out.height > INT32_MAX)
        return HeaderCheck::BadSize;
    const uint32_t caps2 = ReadUint32(header + kCaps2Offset);
    if ((caps2 & kCubeMapCaps) || ((caps2 & kVolumeCaps) && out.depth != 0))
        return HeaderCheck::CubeOrVolume;
    const uint32_t flags = ReadUint32(header + kPixelFormatFlagsOffset);
    if (!(flags & kFourCCFlag))
        return HeaderCheck::NoFourCC;
    const uint8_t* fourCC = header + kFourCCOffset;
    if (std::memcmp(fourCC, "DXT1", 4) == 0)
        out.format = (flags & kAlphaPixelsFlag) ? PixelFormat::DXT1_RGBA : PixelFormat::DXT1_RGB;
    else if (std::memcmp(fourCC, "DXT3", 4) == 0)
        out.format = PixelFormat::DXT3_RGBA;
    else if (std::memcmp(fourCC, "DXT5", 4) == 0)
        out.format = PixelFormat::DXT5_RGBA;
    else
        return HeaderCheck::UnknownFourCC;
    return HeaderCheck::Ok;
}

bool Fail(StringT<char>* error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

}

bool IsDds(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 4 && std::memcmp(bytes, "DDS ", 4) == 0;
}

bool ReadDds(TextureImage& image, Stream& stream, StringT<char>* error)
{
    image.ReleaseLevels();
    DdsHeader header;
    switch (ReadHeader(stream, header)) {
    case HeaderCheck::Ok: break;
    case HeaderCheck::NotDds: return Fail(error, "Not a DirectDraw Surface file.");
    case HeaderCheck::BadSize: return Fail(error, "Invalid texture size.");
    case HeaderCheck::CubeOrVolume: return Fail(error, "Cubemap and volume textures not supported.");
    case HeaderCheck::NoFourCC: return Fail(error, "FourCC expected.");
    case HeaderCheck::UnknownFourCC: return Fail(error, "Format not supported.");
    }

    image.kind = TextureKind::TwoDimensional;
    image.format = header.format;
    image.width = static_cast<int32_t>(header.width);
    image.height = static_cast<int32_t>(header.height);
    image.depth = 0;
    const int32_t signedCount = static_cast<int32_t>(header.mipMapCount);
    const uint32_t levelCount = signedCount < 1 ? 1 : header.mipMapCount;
    if (levelCount > kMaxLevels)
        return Fail(error, "Invalid number of mipmap levels.");

    const int64_t blockBytes = (header.format == PixelFormat::DXT1_RGB || header.format == PixelFormat::DXT1_RGBA) ? 8 : 16;
    uint32_t width = header.width;
    uint32_t height = header.height;
    for (uint32_t i = 0; i < levelCount; ++i) {
        // 64-bit: a damaged header's size must not wrap into a small one.
        const int64_t byteSize = ((static_cast<int64_t>(width) + 3) / 4) * ((static_cast<int64_t>(height) + 3) / 4) * blockBytes;
        TextureLevel level;
        if (!level.ReadData(stream, byteSize))
            return Fail(error, "Failed reading stream.");
        level.width = static_cast<int32_t>(width);
        level.height = static_cast<int32_t>(height);
        level.byteSize = static_cast<int32_t>(byteSize);
        image.levels.push_back(std::move(level));
        width = std::max<uint32_t>(1, width / 2);
        height = std::max<uint32_t>(1, height / 2);
    }
    return true;
}

bool ReadDdsInfo(Stream& stream, TextureInfo* info)
{
    DdsHeader header;
    if (ReadHeader(stream, header) != HeaderCheck::Ok)
        return false;
    const uint32_t levelCount = static_cast<int32_t>(header.mipMapCount) < 1 ? 1 : header.mipMapCount;
    if (levelCount > kMaxLevels)
        return false;
    if (info) {
        info->kind = TextureKind::TwoDimensional;
        info->format = header.format;
        info->width = static_cast<int32_t>(header.width);
        info->height = static_cast<int32_t>(header.height);
        info->depth = 0;
        info->levelCount = static_cast<int32_t>(levelCount);
    }
    return true;
}

}
