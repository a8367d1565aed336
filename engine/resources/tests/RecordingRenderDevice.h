#pragma once

#include "engine/graphics/ImageData.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kest::Testing {

// One upload a recorded texture received.
struct RecordedUpload {
    bool whole { false };  // SetLevelData; otherwise UpdateRegion
    int32_t level { 0 };
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t byteSize { 0 };
    int32_t alignment { 0 };
    std::vector<uint8_t> firstRow;  // the first bytes handed over (up to 16)
};

class RecordingRenderDevice;

// A texture that keeps what it was given instead of calling GL.
class RecordingTexture2D : public Texture2D {
public:
    RecordingTexture2D(RecordingRenderDevice* device, const TextureDescription& description);

    RenderDevice* GetDevice() const override;
    bool IsLost() const override { return false; }
    const StringT<char>& GetName() const override { return m_description.name; }
    int32_t GetWidth() const override { return m_description.width; }
    int32_t GetHeight() const override { return m_description.height; }
    int32_t GetLevelCount() const override;
    PixelFormat GetFormat() const override { return m_description.format; }
    int32_t GetMemorySize() const override { return m_memorySize; }
    bool IsRenderTarget() const override { return false; }
    bool IsValid() const override { return true; }
    bool GenerateMipmaps(StringT<char>*) override { return false; }
    bool UpdateRegion(int32_t level, int32_t x, int32_t y, int32_t width, int32_t height, const void* data,
                      int32_t unpackAlignment, StringT<char>* error) override;
    bool SetLevelData(int32_t level, int32_t byteSize, const void* data, int32_t unpackAlignment,
                      StringT<char>* error) override;

    const TextureDescription& Description() const { return m_description; }
    const std::vector<RecordedUpload>& Uploads() const { return m_uploads; }

private:
    RecordingRenderDevice* m_device;
    TextureDescription m_description;
    std::vector<RecordedUpload> m_uploads;
    int32_t m_memorySize { 0 };
};

// A render device that makes recording textures and accepts the formats it
// is told to. It is the process-wide device while it lives (when no other
// device came first).
class RecordingRenderDevice : public RenderDevice {
public:
    // Image conversion asks the process-wide device too, as it does with the
    // GL device, while this one lives.
    explicit RecordingRenderDevice(std::set<PixelFormat> supported = AllUncompressed());
    ~RecordingRenderDevice() override;

    static std::set<PixelFormat> AllUncompressed();

    std::shared_ptr<Texture2D> CreateTexture2D(const TextureDescription& description, StringT<char>* error) override;
    bool IsTextureFormatSupported(PixelFormat format) const override { return m_supported.count(format) > 0; }
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }

    void SetSupported(std::set<PixelFormat> supported) { m_supported = std::move(supported); }
    void FailCreation(bool fail) { m_failCreation = fail; }
    void FailUploads(bool fail) { m_failUploads = fail; }
    bool UploadsFail() const { return m_failUploads; }

    // Every texture made so far, in order (kept alive here).
    const std::vector<std::shared_ptr<RecordingTexture2D>>& Textures() const { return m_textures; }

private:
    std::set<PixelFormat> m_supported;
    bool m_failCreation { false };
    bool m_failUploads { false };
    std::vector<std::shared_ptr<RecordingTexture2D>> m_textures;
    ImageData::TextureFormatQuery m_previousQuery { nullptr };
};

}
