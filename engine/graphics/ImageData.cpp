#include "engine/graphics/ImageData.h"

#include "engine/core/Log.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/text/CheckedAlloc.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace Kest {

namespace {

// Width x height x bytes per pixel, or -1 when it cannot be held in the
// signed 32-bit byte size (negative sizes included).
int64_t ComputeByteSize(int32_t width, int32_t height, int32_t bytesPerPixel)
{
    if (width < 0 || height < 0 || bytesPerPixel <= 0)
        return -1;
    const int64_t size = static_cast<int64_t>(width) * height * bytesPerPixel;
    return size > INT32_MAX ? -1 : size;
}

std::atomic<ImageData::TextureFormatQuery> g_textureFormatQuery { nullptr };

enum class ImageKind { Unknown, Png, Jpeg, Webp, Tga };

// The first ImageSignatureSize bytes decide, after which the stream is put
// back where it stood; a shorter file is no image.
ImageKind RecogniseImage(Stream& stream)
{
    const int32_t start = stream.GetPosition();
    if (start < 0)
        return ImageKind::Unknown;
    uint8_t bytes[ImageSignatureSize];
    const int32_t read = stream.Read(bytes, ImageSignatureSize);
    if (!stream.Seek(start) || read != ImageSignatureSize)
        return ImageKind::Unknown;
    if (IsPngData(bytes, read))
        return ImageKind::Png;
    if (IsJpegData(bytes, read))
        return ImageKind::Jpeg;
    if (IsWebpData(bytes, read))
        return ImageKind::Webp;
    if (IsTgaData(bytes, read))
        return ImageKind::Tga;
    return ImageKind::Unknown;
}

bool ReadInfoOfKind(ImageKind kind, Stream& stream, ImageInfo* info)
{
    switch (kind) {
    case ImageKind::Png: return ReadPngInfo(stream, info);
    case ImageKind::Jpeg: return ReadJpegInfo(stream, info);
    case ImageKind::Webp: return ReadWebpInfo(stream, info);
    case ImageKind::Tga: return ReadTgaInfo(stream, info);
    case ImageKind::Unknown: break;
    }
    return false;
}

bool DecodeOfKind(ImageKind kind, Stream& stream, ImageData& image, StringT<char>* error)
{
    switch (kind) {
    case ImageKind::Png: return image.ReadPng(stream, error);
    case ImageKind::Jpeg: return image.ReadJpeg(stream, error);
    case ImageKind::Webp: return image.ReadWebp(stream, error);
    case ImageKind::Tga: return image.ReadTga(stream, error);
    case ImageKind::Unknown: break;
    }
    return false;
}

// Runs the action on each candidate file that opens and is a recognised image,
// until one succeeds.
template <typename Action>
bool ForEachImageCandidate(const StringT<char>& path, Action&& action)
{
    static const char* const kSuffixes[] = { "", ".png", ".jpg", ".webp", ".tga" };
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root)
        return false;
    for (const char* suffix : kSuffixes) {
        const StringT<char> candidate = path + suffix;
        float scale = 1.0f;
        std::unique_ptr<Stream> stream = root->OpenFile(candidate, scale);
        if (!stream)
            continue;
        const ImageKind kind = RecogniseImage(*stream);
        if (kind == ImageKind::Unknown)
            continue;
        if (action(candidate, kind, *stream, scale))
            return true;
    }
    return false;
}

}

ImageData::ImageData(int32_t width, int32_t height, PixelFormat format)
{
    Create(width, height, format);
}

ImageData::ImageData(const ImageData& other)
    : m_width(other.m_width), m_height(other.m_height), m_scale(other.m_scale), m_format(other.m_format),
      m_byteSize(other.m_byteSize)
{
    if (other.m_pixels && other.m_byteSize > 0) {
        m_pixels = static_cast<uint8_t*>(CheckedMalloc(static_cast<size_t>(other.m_byteSize)));
        std::memcpy(m_pixels, other.m_pixels, static_cast<size_t>(other.m_byteSize));
    }
}

ImageData::ImageData(ImageData&& other) noexcept
{
    Swap(other);
}

ImageData& ImageData::operator=(const ImageData& other)
{
    if (this != &other) {
        ImageData copy(other);
        Swap(copy);
    }
    return *this;
}

ImageData& ImageData::operator=(ImageData&& other) noexcept
{
    if (this != &other) {
        Reset();
        Swap(other);
    }
    return *this;
}

ImageData::~ImageData()
{
    std::free(m_pixels);
}

void ImageData::Swap(ImageData& other) noexcept
{
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_scale, other.m_scale);
    std::swap(m_format, other.m_format);
    std::swap(m_pixels, other.m_pixels);
    std::swap(m_byteSize, other.m_byteSize);
}

void ImageData::Reset()
{
    std::free(m_pixels);
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
    m_scale = 1.0f;
    m_format = PixelFormat::None;
    m_byteSize = 0;
}

bool ImageData::Create(int32_t width, int32_t height, PixelFormat format)
{
    std::free(m_pixels);
    m_pixels = nullptr;
    m_width = width;
    m_height = height;
    m_format = format;
    m_byteSize = 0;
    // A size from a damaged file must not wrap around into a small buffer or
    // ask for more than the byte size can describe.
    const int64_t size = ComputeByteSize(width, height, GetBytesPerPixel(format));
    if (size < 0)
        return false;
    m_byteSize = static_cast<int32_t>(size);
    if (m_byteSize > 0)
        m_pixels = static_cast<uint8_t*>(CheckedMalloc(static_cast<size_t>(m_byteSize)));
    return true;
}

bool ImageData::IsSizeAllowed(int64_t width, int64_t height, PixelFormat format)
{
    if (width > INT32_MAX || height > INT32_MAX)
        return false;
    return ComputeByteSize(static_cast<int32_t>(width), static_cast<int32_t>(height), GetBytesPerPixel(format)) >= 0;
}

int32_t ImageData::GetRowSize() const
{
    const int32_t bytesPerPixel = GetBytesPerPixel(m_format);
    return bytesPerPixel < 0 ? -1 : m_width * bytesPerPixel;
}

uint8_t* ImageData::GetRow(int32_t row)
{
    const int32_t rowSize = GetRowSize();
    if (!m_pixels || rowSize < 0 || row < 0 || row >= m_height)
        return nullptr;
    return m_pixels + static_cast<size_t>(row) * static_cast<size_t>(rowSize);
}

const uint8_t* ImageData::GetRow(int32_t row) const
{
    return const_cast<ImageData*>(this)->GetRow(row);
}

ImageData ImageData::ConvertTo(PixelFormat target) const
{
    if (!m_pixels)
        return ImageData();
    if (target == m_format)
        return *this;
    const PixelFormatInfo& from = GetPixelFormatInfo(m_format);
    const PixelFormatInfo& to = GetPixelFormatInfo(target);
    if (from.bytesPerPixel <= 0 || to.bytesPerPixel <= 0 || !HasPixelConversion(m_format, target))
        return ImageData();
    ImageData result(m_width, m_height, target);
    result.m_scale = m_scale;
    if (result.m_pixels)
        ConvertPixels(m_format, target, m_pixels, result.m_pixels, static_cast<int64_t>(m_width) * m_height);
    return result;
}

ImageData ImageData::ConvertToSupported() const
{
    if (m_format == PixelFormat::A8) {
        if (IsTextureFormatSupported(PixelFormat::A8))
            return *this;
    } else {
        const PixelFormat twin = GetPixelFormatTwin(m_format);
        if (twin != PixelFormat::None) {
            if (IsTextureFormatSupported(m_format))
                return *this;
            if (IsTextureFormatSupported(twin))
                return ConvertTo(twin);
        }
    }
    if (IsTextureFormatSupported(PixelFormat::ABGR8888))
        return ConvertTo(PixelFormat::ABGR8888);
    return ConvertTo(PixelFormat::ARGB8888);
}

void ImageData::FlipVertically()
{
    const int32_t rowSize = GetRowSize();
    if (!m_pixels || m_width < 1 || m_height < 1 || rowSize <= 0)
        return;
    std::vector<uint8_t> spare(static_cast<size_t>(rowSize));
    for (int32_t i = 0; i < m_height / 2; ++i) {
        uint8_t* top = GetRow(i);
        uint8_t* bottom = GetRow(m_height - 1 - i);
        std::memcpy(spare.data(), top, spare.size());
        std::memcpy(top, bottom, spare.size());
        std::memcpy(bottom, spare.data(), spare.size());
    }
}

bool ImageData::ColorizeAlphaMask(uint8_t first, uint8_t second, uint8_t third, const ImageData& mask)
{
    if (mask.m_format != PixelFormat::A8)
        return false;
    // Built aside so that the mask may be this image itself.
    ImageData result(mask.m_width, mask.m_height, PixelFormat::ARGB8888);
    result.m_scale = mask.m_scale;
    if (result.m_pixels && mask.m_pixels) {
        const int64_t pixelCount = static_cast<int64_t>(mask.m_width) * mask.m_height;
        uint8_t* out = result.m_pixels;
        for (int64_t i = 0; i < pixelCount; ++i, out += 4) {
            out[0] = first;
            out[1] = second;
            out[2] = third;
            out[3] = mask.m_pixels[i];
        }
    }
    *this = std::move(result);
    return true;
}

bool ImageData::MergeRgbAndAlpha(const ImageData& colour, const ImageData& alpha)
{
    if (colour.m_width != alpha.m_width || colour.m_height != alpha.m_height)
        return false;
    if (alpha.m_format != PixelFormat::A8)
        return false;
    PixelFormat target = PixelFormat::None;
    if (colour.m_format == PixelFormat::RGB888)
        target = PixelFormat::ARGB8888;
    else if (colour.m_format == PixelFormat::BGR888)
        target = PixelFormat::ABGR8888;
    else
        return false;
    ImageData result(colour.m_width, colour.m_height, target);
    result.m_scale = colour.m_scale;
    if (result.m_pixels && colour.m_pixels && alpha.m_pixels) {
        const int64_t pixelCount = static_cast<int64_t>(colour.m_width) * colour.m_height;
        const uint8_t* in = colour.m_pixels;
        uint8_t* out = result.m_pixels;
        for (int64_t i = 0; i < pixelCount; ++i, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = alpha.m_pixels[i];
        }
    }
    *this = std::move(result);
    return true;
}

bool ImageData::Load(const StringT<char>& path)
{
    return ForEachImageCandidate(path, [this](const StringT<char>& candidate, ImageKind kind, Stream& stream, float scale) {
        // Decoded aside: a candidate that fails halfway leaves this image as it was.
        ImageData decoded;
        StringT<char> error;
        if (!DecodeOfKind(kind, stream, decoded, &error)) {
            Log("[ImageData]: error: Failed decoding image %s: %s\n", candidate.c_str(), error.c_str());
            return false;
        }
        decoded.m_scale = scale;
        *this = std::move(decoded);
        return true;
    });
}

bool ImageData::IsTextureFormatSupported(PixelFormat format)
{
    const TextureFormatQuery query = g_textureFormatQuery.load();
    return query ? query(format) : false;
}

ImageData::TextureFormatQuery ImageData::SetTextureFormatQuery(TextureFormatQuery query)
{
    return g_textureFormatQuery.exchange(query);
}

bool ReadImageInfo(const StringT<char>& path, ImageInfo* info)
{
    return ForEachImageCandidate(path, [info](const StringT<char>&, ImageKind kind, Stream& stream, float scale) {
        ImageInfo read;
        if (!ReadInfoOfKind(kind, stream, &read))
            return false;
        read.scale = scale;
        if (info)
            *info = read;
        return true;
    });
}

bool ReadImageInfo(Stream& stream, ImageInfo* info)
{
    const ImageKind kind = RecogniseImage(stream);
    if (kind == ImageKind::Unknown)
        return false;
    if (!info)
        return ReadInfoOfKind(kind, stream, nullptr);
    ImageInfo read;
    read.scale = info->scale;
    if (!ReadInfoOfKind(kind, stream, &read))
        return false;
    *info = read;
    return true;
}

}
