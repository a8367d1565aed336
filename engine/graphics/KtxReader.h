#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;
struct TextureImage;
struct TextureInfo;

// The 64-byte header of a KTX 1.1 file, little-endian.
struct KtxHeader {
    static constexpr int32_t Size = 64;
    static constexpr uint32_t NativeEndianness = 0x04030201;

    uint8_t identifier[12] {};
    uint32_t endianness { 0 };
    uint32_t glType { 0 };
    uint32_t glTypeSize { 0 };
    uint32_t glFormat { 0 };
    uint32_t glInternalFormat { 0 };
    uint32_t glBaseInternalFormat { 0 };
    uint32_t pixelWidth { 0 };
    uint32_t pixelHeight { 0 };
    uint32_t pixelDepth { 0 };
    uint32_t numberOfArrayElements { 0 };
    uint32_t numberOfFaces { 0 };
    uint32_t numberOfMipmapLevels { 0 };
    uint32_t bytesOfKeyValueData { 0 };
};

// The 12-byte identifier every KTX 1.1 file starts with.
extern const uint8_t KtxIdentifier[12];

// True when the bytes start with the KTX identifier.
bool IsKtx(const uint8_t* bytes, int32_t count);

// The texture format of the header's glInternalFormat and glType, or None for
// an unsupported combination. Compressed formats ignore glType.
PixelFormat KtxFormatFromGL(const KtxHeader& header);

// Reads a KTX file from the stream's position into the image, every mip level
// included. On failure the message goes to the error text when one is given;
// levels read before the failure stay but the read counts as failed.
bool ReadKtx(TextureImage& image, Stream& stream, StringT<char>* error);
// Reads and checks only the header; the info may be null.
bool ReadKtxInfo(Stream& stream, TextureInfo* info);

}
