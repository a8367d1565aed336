#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class Stream;
struct ImageInfo;

// A decoded image in memory: size, asset scale, pixel format and one tightly
// packed pixel buffer, rows from the top row down without padding. Only the
// byte layouts (codes 1 to 11) are held here; compressed textures are
// TextureImage's business.
class ImageData {
public:
    // Answers whether the render device takes textures of a format.
    using TextureFormatQuery = bool (*)(PixelFormat format);

    ImageData() = default;
    // Allocates the pixels (not cleared); none when the size is not positive.
    ImageData(int32_t width, int32_t height, PixelFormat format);
    ImageData(const ImageData& other);
    ImageData(ImageData&& other) noexcept;
    ImageData& operator=(const ImageData& other);
    ImageData& operator=(ImageData&& other) noexcept;
    ~ImageData();

    // Frees the pixels and makes the image empty.
    void Reset();
    // Frees the old pixels, sets the fields and allocates new pixels (not
    // cleared). False, with the fields set and no pixels, for a format without
    // a byte layout, a negative size or a byte size beyond 32 bits.
    bool Create(int32_t width, int32_t height, PixelFormat format);
    // Whether Create would accept the size: decoders ask before their
    // libraries allocate anything for a size a damaged file declares.
    static bool IsSizeAllowed(int64_t width, int64_t height, PixelFormat format);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    PixelFormat GetFormat() const { return m_format; }
    uint8_t* GetPixels() { return m_pixels; }
    const uint8_t* GetPixels() const { return m_pixels; }
    int32_t GetByteSize() const { return m_byteSize; }
    bool HasPixels() const { return m_pixels != nullptr; }

    // width x bytes per pixel, or -1 for a format without a byte layout.
    int32_t GetRowSize() const;
    // First byte of a row; null without pixels or for a row outside the image.
    uint8_t* GetRow(int32_t row);
    const uint8_t* GetRow(int32_t row) const;

    // A new image in the target format; an empty one when there is no
    // conversion between the two formats. The source is unchanged.
    ImageData ConvertTo(PixelFormat target) const;
    // A new image in a format the render device accepts for textures; an
    // empty one when none can be reached.
    ImageData ConvertToSupported() const;
    // Reverses the order of the rows in place.
    void FlipVertically();

    // Makes this an "ARGB8888" image from an "A8" mask: every pixel is the
    // three colour bytes in the given order, then the mask byte.
    bool ColorizeAlphaMask(uint8_t first, uint8_t second, uint8_t third, const ImageData& mask);
    // Makes this a four-byte image from a three-byte one and an "A8" one of the
    // same size ("RGB888" gives "ARGB8888", "BGR888" gives "ABGR8888").
    bool MergeRgbAndAlpha(const ImageData& colour, const ImageData& alpha);

    // Finds the file among the path and the path with ".png", ".jpg", ".webp"
    // and ".tga" appended, recognises its kind by its first bytes (not by its
    // name) and decodes it; the image takes the asset scale of the mount.
    bool Load(const StringT<char>& path);

    // The decoders, which live with the resource loaders (ImageDecoder*.cpp
    // in engine/resources). Each (re)creates this image and fills it from
    // the stream's position on; the scale is left to the caller. On failure
    // the result is false, the error text (when given) says why where the
    // format has a text, and the image's contents are of no use.
    bool ReadPng(Stream& stream, StringT<char>* error);
    bool ReadJpeg(Stream& stream, StringT<char>* error);
    bool ReadTga(Stream& stream, StringT<char>* error);
    bool ReadWebp(Stream& stream, StringT<char>* error);

    // Asks the installed query; false for every format while none is
    // installed (no render device, so no texture format at all).
    static bool IsTextureFormatSupported(PixelFormat format);
    // Installs the query the render device answers through (null removes it)
    // and returns the one it replaces.
    static TextureFormatQuery SetTextureFormatQuery(TextureFormatQuery query);

private:
    void Swap(ImageData& other) noexcept;

    int32_t m_width { 0 };
    int32_t m_height { 0 };
    float m_scale { 1.0f };
    PixelFormat m_format { PixelFormat::None };
    uint8_t* m_pixels { nullptr };
    int32_t m_byteSize { 0 };
};

// The same search and recognition as ImageData::Load, reading only the file
// header: the info receives width, height, format and the mount's scale. The
// info may be null to only test that a header reads.
bool ReadImageInfo(const StringT<char>& path, ImageInfo* info);
// The same for a stream at its current position; the scale is not touched.
bool ReadImageInfo(Stream& stream, ImageInfo* info);

}
