#include "engine/graphics/ImageData.h"
#include "engine/io/Stream.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/text/Format.h"

#include <cstring>
#include <vector>

namespace Kest {

namespace {

constexpr int32_t kHeaderSize = 18;

struct TgaHeader {
    explicit TgaHeader(const uint8_t* h)
        : idLength(h[0]), colourMapType(h[1]), imageType(h[2]),
          colourMapFirst(h[3] | (h[4] << 8)), colourMapLength(h[5] | (h[6] << 8)), colourMapEntryBits(h[7]),
          width(h[12] | (h[13] << 8)), height(h[14] | (h[15] << 8)), depth(h[16])
    {
    }

    int32_t ColourMapBytes() const { return colourMapType ? colourMapLength * colourMapEntryBits / 8 : 0; }

    int32_t idLength;
    int32_t colourMapType;
    int32_t imageType;
    int32_t colourMapFirst;
    int32_t colourMapLength;
    int32_t colourMapEntryBits;
    int32_t width;
    int32_t height;
    int32_t depth;
};

// Short reads leave no text in the engine's streams; say something anyway.
StringT<char> ReadFailureText(Stream& stream)
{
    StringT<char> text = stream.GetError();
    return text.IsEmpty() ? StringT<char>("Unexpected end of stream.") : text;
}

bool Fail(StringT<char>* error, const StringT<char>& text)
{
    if (error)
        *error = text;
    return false;
}

bool ReadExactly(Stream& stream, void* destination, int32_t count)
{
    return count <= 0 || stream.Read(destination, count) == count;
}

bool Skip(Stream& stream, int32_t count)
{
    std::vector<uint8_t> spare(static_cast<size_t>(count > 0 ? count : 0));
    return ReadExactly(stream, spare.data(), count);
}

// False when the stream says it holds fewer bytes than the pixels need, so a
// header claiming a huge picture fails before anything is allocated.
bool StreamHolds(Stream& stream, int64_t count)
{
    const int32_t size = stream.GetSize();
    const int32_t position = stream.GetPosition();
    if (size < 0 || position < 0)
        return true;
    return count <= static_cast<int64_t>(size) - position;
}

// Rows are stored bottom-up: the first row in the file is the picture's last.
bool ReadRowsBottomUp(Stream& stream, ImageData& image, StringT<char>* error)
{
    const int32_t rowSize = image.GetRowSize();
    for (int32_t row = image.GetHeight() - 1; row >= 0; --row)
        if (!ReadExactly(stream, image.GetRow(row), rowSize))
            return Fail(error, ReadFailureText(stream));
    return true;
}

bool ReadColourMapped(Stream& stream, const TgaHeader& header, ImageData& image, StringT<char>* error)
{
    if (header.colourMapType == 0)
        return Fail(error, "Paletted image without color map.");
    if (header.depth != 8)
        return Fail(error, StringFormat("Pixel depth of %i is not supported.", header.depth));
    if (header.colourMapEntryBits != 24 && header.colourMapEntryBits != 32)
        return Fail(error, StringFormat("Color map entry size of %i is not supported.", header.colourMapEntryBits));
    const int32_t entrySize = header.colourMapEntryBits / 8;
    std::vector<uint8_t> colourMap(static_cast<size_t>(header.ColourMapBytes()));
    if (!ReadExactly(stream, colourMap.data(), header.ColourMapBytes()))
        return Fail(error, ReadFailureText(stream));
    if (!StreamHolds(stream, static_cast<int64_t>(header.width) * header.height))
        return Fail(error, ReadFailureText(stream));
    if (!image.Create(header.width, header.height, PixelFormat::RGB888))
        return false;
    std::vector<uint8_t> indices(static_cast<size_t>(header.width));
    for (int32_t row = header.height - 1; row >= 0; --row) {
        if (!ReadExactly(stream, indices.data(), header.width))
            return Fail(error, ReadFailureText(stream));
        uint8_t* out = image.GetRow(row);
        for (int32_t x = 0; x < header.width; ++x, out += 3) {
            // Indices count from the map's first entry; one outside the map
            // gives black rather than a read past its end.
            const int32_t entry = indices[static_cast<size_t>(x)] - header.colourMapFirst;
            if (entry < 0 || entry >= header.colourMapLength) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            std::memcpy(out, colourMap.data() + static_cast<size_t>(entry) * entrySize, 3);
        }
    }
    return true;
}

bool ReadDirect(Stream& stream, const TgaHeader& header, PixelFormat format, ImageData& image, StringT<char>* error)
{
    // A colour map may precede the pixels of any type; it is not used here.
    if (!Skip(stream, header.ColourMapBytes()))
        return Fail(error, ReadFailureText(stream));
    if (!StreamHolds(stream, static_cast<int64_t>(header.width) * header.height * (header.depth / 8)))
        return Fail(error, ReadFailureText(stream));
    if (!image.Create(header.width, header.height, format))
        return false;
    return ReadRowsBottomUp(stream, image, error);
}

}

bool ReadTgaInfo(Stream& stream, ImageInfo* info)
{
    if (!stream.CanRead())
        return false;
    uint8_t bytes[kHeaderSize];
    if (stream.Read(bytes, kHeaderSize) != kHeaderSize)
        return false;
    const TgaHeader header(bytes);
    PixelFormat format = PixelFormat::None;
    switch (header.imageType) {
    case 1:
        if (header.colourMapType == 0)
            return false;
        format = PixelFormat::RGB888;
        break;
    case 2:
        if (header.depth == 16)
            format = PixelFormat::ARGB1555;
        else if (header.depth == 24)
            format = PixelFormat::RGB888;
        else if (header.depth == 32)
            format = PixelFormat::ARGB8888;
        else
            return false;
        break;
    case 3:
        if (header.depth != 8)
            return false;
        format = PixelFormat::A8;
        break;
    default:
        return false;
    }
    if (info) {
        info->width = header.width;
        info->height = header.height;
        info->format = format;
    }
    return true;
}

bool ImageData::ReadTga(Stream& stream, StringT<char>* error)
{
    if (!stream.CanRead())
        return Fail(error, "Stream is not readable.");
    uint8_t bytes[kHeaderSize];
    if (stream.Read(bytes, kHeaderSize) != kHeaderSize)
        return Fail(error, ReadFailureText(stream));
    const TgaHeader header(bytes);
    if (!Skip(stream, header.idLength))
        return Fail(error, ReadFailureText(stream));
    switch (header.imageType) {
    case 1:
        return ReadColourMapped(stream, header, *this, error);
    case 2:
        if (header.depth == 16)
            return ReadDirect(stream, header, PixelFormat::ARGB1555, *this, error);
        if (header.depth == 24)
            return ReadDirect(stream, header, PixelFormat::RGB888, *this, error);
        if (header.depth == 32)
            return ReadDirect(stream, header, PixelFormat::ARGB8888, *this, error);
        return Fail(error, StringFormat("Pixel depth of %i is not supported.", header.depth));
    case 3:
        if (header.depth == 8)
            return ReadDirect(stream, header, PixelFormat::A8, *this, error);
        return Fail(error, StringFormat("Pixel depth of %i is not supported for monochrome images.", header.depth));
    default:
        return Fail(error, "Unsupported image type.");
    }
}

}
