#include "engine/graphics/KtxReader.h"

#include "engine/io/Stream.h"
#include "engine/graphics/TextureImage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Kest {

const uint8_t KtxIdentifier[12] = { 0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A };

namespace {

// A 32-bit size allows no more levels than this; a header asking for more is
// damaged.
constexpr uint32_t kMaxLevels = 32;

// Compressed and sized internal formats name their layout themselves, so
// their glType is not looked at.
constexpr uint32_t kAnyType = 0;

struct GLFormatRow {
    uint32_t internalFormat;
    uint32_t type;  // kAnyType: not looked at
    PixelFormat format;
};

const GLFormatRow kGLFormats[] = {
    { 0x80E1, 0x1401, PixelFormat::ARGB8888 },           // BGRA_EXT, UNSIGNED_BYTE
    { 0x1908, 0x1401, PixelFormat::ABGR8888 },           // RGBA, UNSIGNED_BYTE
    { 0x8058, kAnyType, PixelFormat::ABGR8888 },         // RGBA8
    { 0x1908, 0x8033, PixelFormat::RGBA4444 },           // RGBA, UNSIGNED_SHORT_4_4_4_4
    { 0x8056, kAnyType, PixelFormat::RGBA4444 },         // RGBA4
    { 0x1908, 0x8034, PixelFormat::RGBA5551 },           // RGBA, UNSIGNED_SHORT_5_5_5_1
    { 0x8057, kAnyType, PixelFormat::RGBA5551 },         // RGB5_A1
    { 0x1907, 0x1401, PixelFormat::BGR888 },             // RGB, UNSIGNED_BYTE
    { 0x8051, kAnyType, PixelFormat::BGR888 },           // RGB8
    { 0x1907, 0x8363, PixelFormat::RGB565 },             // RGB, UNSIGNED_SHORT_5_6_5
    { 0x8D62, kAnyType, PixelFormat::RGB565 },           // RGB565
    { 0x1906, 0x1401, PixelFormat::A8 },                 // ALPHA, UNSIGNED_BYTE
    { 0x803C, 0x1401, PixelFormat::A8 },                 // ALPHA8_EXT, UNSIGNED_BYTE
    { 0x8D64, kAnyType, PixelFormat::ETC1_RGB },         // ETC1_RGB8_OES
    { 0x83F0, kAnyType, PixelFormat::DXT1_RGB },         // COMPRESSED_RGB_S3TC_DXT1_EXT
    { 0x83F1, kAnyType, PixelFormat::DXT1_RGBA },        // COMPRESSED_RGBA_S3TC_DXT1_EXT
    { 0x83F2, kAnyType, PixelFormat::DXT3_RGBA },        // COMPRESSED_RGBA_S3TC_DXT3_EXT
    { 0x83F3, kAnyType, PixelFormat::DXT5_RGBA },        // COMPRESSED_RGBA_S3TC_DXT5_EXT
    { 0x8C01, kAnyType, PixelFormat::PVRTC1_2BPP_RGB },  // COMPRESSED_RGB_PVRTC_2BPPV1_IMG
    { 0x8C00, kAnyType, PixelFormat::PVRTC1_4BPP_RGB },  // COMPRESSED_RGB_PVRTC_4BPPV1_IMG
    { 0x8C03, kAnyType, PixelFormat::PVRTC1_2BPP_RGBA }, // COMPRESSED_RGBA_PVRTC_2BPPV1_IMG
    { 0x8C02, kAnyType, PixelFormat::PVRTC1_4BPP_RGBA }, // COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
    { 0x9137, kAnyType, PixelFormat::PVRTC2_2BPP_RGBA }, // COMPRESSED_RGBA_PVRTC_2BPPV2_IMG
    { 0x9138, kAnyType, PixelFormat::PVRTC2_4BPP_RGBA }, // COMPRESSED_RGBA_PVRTC_4BPPV2_IMG
};

uint32_t ReadUint32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool ReadHeader(Stream& stream, KtxHeader& header)
{
    uint8_t bytes[KtxHeader::Size];
    if (stream.Read(bytes, KtxHeader::Size) != KtxHeader::Size)
        return false;
    std::memcpy(header.identifier, bytes, sizeof(header.identifier));
    uint32_t* fields[] = {
        &header.endianness, &header.glType, &header.glTypeSize, &header.glFormat, &header.glInternalFormat,
        &header.glBaseInternalFormat, &header.pixelWidth, &header.pixelHeight, &header.pixelDepth,
        &header.numberOfArrayElements, &header.numberOfFaces, &header.numberOfMipmapLevels,
        &header.bytesOfKeyValueData,
    };
    const uint8_t* next = bytes + sizeof(header.identifier);
    for (uint32_t* field : fields) {
        *field = ReadUint32(next);
        next += 4;
    }
    return true;
}

bool Fail(StringT<char>* error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

int32_t AsSigned(uint32_t value) { return static_cast<int32_t>(value); }

}

bool IsKtx(const uint8_t* bytes, int32_t count)
{
    return bytes && count >= 12 && std::memcmp(bytes, KtxIdentifier, sizeof(KtxIdentifier)) == 0;
}

PixelFormat KtxFormatFromGL(const KtxHeader& header)
{
    for (const GLFormatRow& row : kGLFormats)
        if (row.internalFormat == header.glInternalFormat && (row.type == kAnyType || row.type == header.glType))
            return row.format;
    return PixelFormat::None;
}

bool ReadKtx(TextureImage& image, Stream& stream, StringT<char>* error)
{
    image.ReleaseLevels();
    KtxHeader header;
    if (!ReadHeader(stream, header))
        return Fail(error, "Failed reading stream.");
    if (!IsKtx(header.identifier, sizeof(header.identifier)))
        return Fail(error, "Invalid KTX identifier.");
    if (header.endianness != KtxHeader::NativeEndianness)
        return Fail(error, "Invalid endianness.");
    if (header.numberOfArrayElements != 0)
        return Fail(error, "Array textures not supported.");
    if ((header.glType == 0) != (header.glFormat == 0))
        return Fail(error, "Either both or none of glType, glFormat must be zero.");

    image.width = AsSigned(header.pixelWidth);
    image.height = AsSigned(header.pixelHeight);
    image.depth = AsSigned(header.pixelDepth);
    image.rowAlignment = 4;
    if (header.pixelWidth == 0)
        return Fail(error, "Texture must have width.");
    if (image.depth > 0 && header.pixelHeight == 0)
        return Fail(error, "Texture must have height if it has depth.");

    TextureKind kind = TextureKind::OneDimensional;
    if (image.depth > 0)
        kind = TextureKind::ThreeDimensional;
    else if (image.height > 0)
        kind = TextureKind::TwoDimensional;
    if (header.numberOfFaces == 6) {
        if (kind != TextureKind::TwoDimensional)
            return Fail(error, "Cube map needs 2D faces.");
        kind = TextureKind::CubeMap;
    } else if (header.numberOfFaces != 1) {
        return Fail(error, "numberOfFaces must be either 1 or 6.");
    }
    image.kind = kind;

    image.format = KtxFormatFromGL(header);
    if (image.format == PixelFormat::None)
        return Fail(error, "Invalid or unsupported texture format.");

    if (header.bytesOfKeyValueData != 0) {
        const int32_t position = stream.GetPosition();
        const int64_t target = static_cast<int64_t>(position) + header.bytesOfKeyValueData;
        if (position < 0 || target > INT32_MAX || !stream.Seek(static_cast<int32_t>(target)))
            return Fail(error, "Failed skipping stream.");
    }

    const uint32_t levelCount = header.numberOfMipmapLevels == 0 ? 1 : header.numberOfMipmapLevels;
    if (levelCount > kMaxLevels)
        return Fail(error, "Invalid number of mipmap levels.");
    int32_t width = image.width;
    int32_t height = image.height;
    const uint32_t faces = header.numberOfFaces;
    for (uint32_t i = 0; i < levelCount; ++i) {
        uint8_t sizeBytes[4];
        if (stream.Read(sizeBytes, 4) != 4)
            return Fail(error, "Failed reading stream.");
        const int64_t roundedSize = (static_cast<int64_t>(ReadUint32(sizeBytes)) + 3) & ~int64_t { 3 };
        TextureLevel level;
        if (roundedSize > INT32_MAX || !level.ReadData(stream, roundedSize * faces))
            return Fail(error, "Failed reading stream.");
        level.width = width;
        level.height = height;
        level.byteSize = static_cast<int32_t>(roundedSize);
        image.levels.push_back(std::move(level));
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return true;
}

bool ReadKtxInfo(Stream& stream, TextureInfo* info)
{
    KtxHeader header;
    if (!ReadHeader(stream, header) || !IsKtx(header.identifier, sizeof(header.identifier)))
        return false;
    if (header.endianness != KtxHeader::NativeEndianness || header.numberOfArrayElements != 0)
        return false;
    if (header.pixelWidth == 0 || (header.pixelDepth != 0 && header.pixelHeight == 0))
        return false;
    TextureKind kind = TextureKind::OneDimensional;
    if (header.pixelDepth != 0)
        kind = TextureKind::ThreeDimensional;
    else if (header.pixelHeight != 0)
        kind = TextureKind::TwoDimensional;
    if (header.numberOfFaces == 6) {
        if (kind != TextureKind::TwoDimensional)
            return false;
        kind = TextureKind::CubeMap;
    } else if (header.numberOfFaces != 1) {
        return false;
    }
    const uint32_t levelCount = header.numberOfMipmapLevels == 0 ? 1 : header.numberOfMipmapLevels;
    if (levelCount > kMaxLevels)
        return false;
    if (info) {
        info->kind = kind;
        info->format = KtxFormatFromGL(header);
        info->width = AsSigned(header.pixelWidth);
        info->height = AsSigned(header.pixelHeight);
        info->depth = AsSigned(header.pixelDepth);
        info->levelCount = static_cast<int32_t>(levelCount);
    }
    return true;
}

}
