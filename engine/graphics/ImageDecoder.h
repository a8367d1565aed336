#pragma once

#include "engine/graphics/PixelFormat.h"

#include <cstdint>

namespace Kest {

class Stream;

// What an image file's header tells without decoding it. The header readers
// fill width, height and format; whoever opened the file fills the scale.
struct ImageInfo {
    int32_t width { 0 };
    int32_t height { 0 };
    float scale { 1.0f };
    PixelFormat format { PixelFormat::None };
};

// How many leading bytes of a file the image kind is recognised from.
constexpr int32_t ImageSignatureSize = 24;

// Signature tests on the first bytes of a file; null or short input is no match.
// 0x89 "PNG"
bool IsPngData(const uint8_t* bytes, int32_t count);
// 0xFF 0xD8
bool IsJpegData(const uint8_t* bytes, int32_t count);
// "RIFF" at 0 and "WEBP" at 8
bool IsWebpData(const uint8_t* bytes, int32_t count);
// An uncompressed TGA header: image type 1, 2 or 3, colour-map type 0 or 1 and
// a pixel depth of 8, 16, 24 or 32. Run-length compressed files do not match.
bool IsTgaData(const uint8_t* bytes, int32_t count);

// Header readers: read as little of the stream as the format allows and never
// decode pixels. The info may be null to only test that the header reads.
// None of them restores the stream position.
bool ReadPngInfo(Stream& stream, ImageInfo* info);
bool ReadJpegInfo(Stream& stream, ImageInfo* info);
bool ReadTgaInfo(Stream& stream, ImageInfo* info);
bool ReadWebpInfo(Stream& stream, ImageInfo* info);

// The decoders are ImageData::ReadPng, ReadJpeg, ReadTga and ReadWebp.

}
