#include "engine/core/Log.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/Stream.h"
#include "engine/graphics/ImageDecoder.h"

#include <png.h>

#include <climits>
#include <csetjmp>
#include <cstring>

// libpng reports errors by longjmp. The functions that set the jump point hold
// no objects with destructors, so nothing is skipped when libpng jumps back.

namespace Kest {

namespace {

// A DEFLATE stream expands at most about 1032 to 1: a header promising more
// row bytes than that times what is left of the file cannot be backed by the
// file and is refused before the image is allocated. The slack covers the
// zlib framing of very small files.
constexpr int64_t kMaxInflateRatio = 1032;
constexpr int64_t kInflateSlack = 1024;

void ReadFromStream(png_structp png, png_bytep data, size_t length)
{
    auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
    if (length > static_cast<size_t>(INT32_MAX)
        || stream->Read(data, static_cast<int32_t>(length)) != static_cast<int32_t>(length))
        png_error(png, "Read error");
}

// The read and info structures, destroyed whichever way the read ends.
struct PngReadState {
    PngReadState()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PngReadState() { png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr); }
    PngReadState(const PngReadState&) = delete;
    PngReadState& operator=(const PngReadState&) = delete;

    bool IsValid() const { return png && info; }

    png_structp png { nullptr };
    png_infop info { nullptr };
};

// 16-bit grey files carry packed 16-bit pixels whose layout a "DFMT" text
// names; the last such text wins.
PixelFormat PackedFormat(png_structp png, png_infop info, PixelFormat withoutText, bool warn)
{
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    PixelFormat format = withoutText;
    for (int i = 0; i < count; ++i) {
        if (!texts[i].key || std::strcmp(texts[i].key, "DFMT") != 0)
            continue;
        const char* value = texts[i].text ? texts[i].text : "";
        if (std::strcmp(value, "A4R4G4B4") == 0 || std::strcmp(value, "ARGB4444") == 0) {
            format = PixelFormat::ARGB4444;
        } else if (std::strcmp(value, "R4G4B4A4") == 0 || std::strcmp(value, "RGBA4444") == 0) {
            format = PixelFormat::RGBA4444;
        } else {
            if (warn)
                Log("[PNG]: warning: Unsupported packed PNG format %s.\n", value);
            format = PixelFormat::RGBA4444;
        }
    }
    return format;
}

bool ReadHeader(PngReadState& state, Stream& stream, ImageInfo* out)
{
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &stream, ReadFromStream);
    png_read_info(state.png, state.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    PixelFormat format = PixelFormat::None;
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        format = depth == 16 ? PackedFormat(state.png, state.info, PixelFormat::None, false) : PixelFormat::A8;
        break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_PALETTE:
        format = PixelFormat::BGR888;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        format = PixelFormat::ABGR8888;
        break;
    default:
        return false;
    }
    if (out) {
        out->width = static_cast<int32_t>(width);
        out->height = static_cast<int32_t>(height);
        out->format = format;
    }
    return true;
}

bool Decode(PngReadState& state, Stream& stream, ImageData& image)
{
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &stream, ReadFromStream);
    png_read_info(state.png, state.info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colourType = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    if (width > INT32_MAX || height > INT32_MAX)
        return false;
    // The file's own row bytes (before any transformation) plus the filter
    // byte of each row is what the compressed data must inflate to.
    const int32_t size = stream.GetSize();
    const int32_t position = stream.GetPosition();
    const int64_t inflatedBytes = (static_cast<int64_t>(png_get_rowbytes(state.png, state.info)) + 1) * height;
    if (size >= 0 && position >= 0 && inflatedBytes > (static_cast<int64_t>(size) - position + kInflateSlack) * kMaxInflateRatio)
        return false;

    PixelFormat format = PixelFormat::None;
    int rescaleBits = 0;
    if (colourType == PNG_COLOR_TYPE_GRAY && depth == 16) {
        // Packed pixels: the two bytes of each stay in file order.
        format = PackedFormat(state.png, state.info, PixelFormat::ARGB4444, true);
    } else {
        if (depth == 16)
            png_set_strip_16(state.png);
        switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
            if (depth < 8) {
                png_set_packing(state.png);
                rescaleBits = depth;
            }
            format = PixelFormat::A8;
            break;
        case PNG_COLOR_TYPE_RGB:
            format = PixelFormat::BGR888;
            break;
        case PNG_COLOR_TYPE_PALETTE:
            png_set_palette_to_rgb(state.png);
            // Expanding a palette also expands its transparency into a fourth
            // byte, so such files become four-byte images.
            format = png_get_valid(state.png, state.info, PNG_INFO_tRNS) ? PixelFormat::ABGR8888 : PixelFormat::BGR888;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            png_set_gray_to_rgb(state.png);
            format = PixelFormat::ABGR8888;
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            format = PixelFormat::ABGR8888;
            break;
        default:
            return false;
        }
    }
    const int passes = png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);

    if (!image.Create(static_cast<int32_t>(width), static_cast<int32_t>(height), format))
        return false;
    // The rows are written straight into the image: they must never be longer.
    if (png_get_rowbytes(state.png, state.info) != static_cast<size_t>(image.GetRowSize()))
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int32_t row = 0; row < image.GetHeight(); ++row)
            png_read_row(state.png, image.GetRow(row), nullptr);

    if (rescaleBits > 0 && image.GetPixels()) {
        const int shift = 8 - rescaleBits;
        const uint8_t maximum = static_cast<uint8_t>(255 >> shift);
        uint8_t* pixels = image.GetPixels();
        for (int32_t i = 0; i < image.GetByteSize(); ++i)
            pixels[i] = pixels[i] == maximum ? 255 : static_cast<uint8_t>(pixels[i] << shift);
    }
    png_read_end(state.png, nullptr);
    return true;
}

}

bool ReadPngInfo(Stream& stream, ImageInfo* info)
{
    if (!stream.CanRead())
        return false;
    PngReadState state;
    return state.IsValid() && ReadHeader(state, stream, info);
}

bool ImageData::ReadPng(Stream& stream, StringT<char>* error)
{
    if (!stream.CanRead()) {
        if (error)
            *error = "Stream is not readable.";
        return false;
    }
    PngReadState state;
    return state.IsValid() && Decode(state, stream, *this);
}

}
