#include "RecordingRenderDevice.h"

#include <algorithm>

namespace Kest::Testing {

namespace {

RecordedUpload Record(bool whole, int32_t level, int32_t x, int32_t y, int32_t width, int32_t height,
                      int32_t byteSize, int32_t alignment, const void* data, int32_t available)
{
    RecordedUpload upload { whole, level, x, y, width, height, byteSize, alignment, {} };
    if (data && available > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        upload.firstRow.assign(bytes, bytes + std::min(available, 16));
    }
    return upload;
}

}

RecordingTexture2D::RecordingTexture2D(RecordingRenderDevice* device, const TextureDescription& description)
    : m_device(device)
    , m_description(description)
{
}

RenderDevice* RecordingTexture2D::GetDevice() const
{
    return m_device;
}

int32_t RecordingTexture2D::GetLevelCount() const
{
    if (!m_description.mipmaps)
        return 1;
    int32_t count = 1;
    for (int32_t side = std::max(m_description.width, m_description.height); side > 1; side >>= 1)
        ++count;
    return count;
}

bool RecordingTexture2D::UpdateRegion(int32_t level, int32_t x, int32_t y, int32_t width, int32_t height,
                                      const void* data, int32_t unpackAlignment, StringT<char>* error)
{
    if (m_device->UploadsFail()) {
        if (error)
            *error = "Invalid texture object.";
        return false;
    }
    const int32_t bytesPerPixel = std::max(1, GetBytesPerPixel(m_description.format));
    m_uploads.push_back(Record(false, level, x, y, width, height, 0, unpackAlignment, data, width * bytesPerPixel));
    return true;
}

bool RecordingTexture2D::SetLevelData(int32_t level, int32_t byteSize, const void* data, int32_t unpackAlignment,
                                      StringT<char>* error)
{
    if (m_device->UploadsFail() || level >= GetLevelCount()) {
        if (error)
            *error = "Invalid level.";
        return false;
    }
    m_uploads.push_back(Record(true, level, 0, 0, std::max(1, m_description.width >> level),
                               std::max(1, m_description.height >> level), byteSize, unpackAlignment, data, byteSize));
    m_memorySize += byteSize;
    return true;
}

RecordingRenderDevice::RecordingRenderDevice(std::set<PixelFormat> supported)
    : m_supported(std::move(supported))
{
    m_previousQuery = ImageData::SetTextureFormatQuery([](PixelFormat format) {
        RenderDevice* device = RenderDevice::GetInstance();
        return device && device->IsTextureFormatSupported(format);
    });
}

RecordingRenderDevice::~RecordingRenderDevice()
{
    ImageData::SetTextureFormatQuery(m_previousQuery);
}

std::set<PixelFormat> RecordingRenderDevice::AllUncompressed()
{
    std::set<PixelFormat> formats;
    for (int32_t code = 1; code <= 11; ++code)
        formats.insert(static_cast<PixelFormat>(code));
    return formats;
}

std::shared_ptr<Texture2D> RecordingRenderDevice::CreateTexture2D(const TextureDescription& description,
                                                                  StringT<char>* error)
{
    if (m_failCreation || !IsTextureFormatSupported(description.format)) {
        if (error)
            *error = "Unsupported texture format.";
        return nullptr;
    }
    auto texture = std::make_shared<RecordingTexture2D>(this, description);
    m_textures.push_back(texture);
    return texture;
}

}
