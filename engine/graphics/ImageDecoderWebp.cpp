#include "engine/graphics/ImageData.h"
#include "engine/io/Stream.h"
#include "engine/graphics/ImageDecoder.h"

#include <webp/decode.h>

#include <vector>

namespace Kest {

namespace {

// Enough of the file for the library to tell size and alpha of every kind of
// WebP file.
constexpr int32_t kHeaderBytes = 32;

bool Fail(StringT<char>* error, const StringT<char>& text)
{
    if (error)
        *error = text;
    return false;
}

StringT<char> ReadFailureText(Stream& stream)
{
    StringT<char> text = stream.GetError();
    return text.IsEmpty() ? StringT<char>("Unexpected end of stream.") : text;
}

}

bool ReadWebpInfo(Stream& stream, ImageInfo* info)
{
    uint8_t bytes[kHeaderBytes];
    if (stream.Read(bytes, kHeaderBytes) != kHeaderBytes)
        return false;
    WebPBitstreamFeatures features {};
    if (WebPGetFeatures(bytes, kHeaderBytes, &features) != VP8_STATUS_OK)
        return false;
    if (info) {
        info->width = features.width;
        info->height = features.height;
        info->format = features.has_alpha ? PixelFormat::ABGR8888 : PixelFormat::BGR888;
    }
    return true;
}

bool ImageData::ReadWebp(Stream& stream, StringT<char>* error)
{
    const int32_t size = stream.GetSize();
    const int32_t position = stream.GetPosition();
    if (size < 0 || position < 0 || position > size)
        return Fail(error, ReadFailureText(stream));
    std::vector<uint8_t> data(static_cast<size_t>(size - position));
    const int32_t length = static_cast<int32_t>(data.size());
    if (length > 0 && stream.Read(data.data(), length) != length)
        return Fail(error, ReadFailureText(stream));

    WebPBitstreamFeatures features {};
    if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK)
        return Fail(error, "WebPGetFeatures() failed.");
    if (features.has_animation)
        return Fail(error, "WebP has animation.");
    if (features.has_alpha) {
        if (!Create(features.width, features.height, PixelFormat::ABGR8888))
            return false;
        if (!WebPDecodeRGBAInto(data.data(), data.size(), m_pixels, static_cast<size_t>(m_byteSize), GetRowSize()))
            return Fail(error, "WebPDecodeRGBAInto() failed.");
    } else {
        if (!Create(features.width, features.height, PixelFormat::BGR888))
            return false;
        if (!WebPDecodeRGBInto(data.data(), data.size(), m_pixels, static_cast<size_t>(m_byteSize), GetRowSize()))
            return Fail(error, "WebPDecodeRGBInto() failed.");
    }
    return true;
}

}
