#pragma once

#include "engine/graphics/ImageData.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <map>
#include <vector>

namespace Kest::Testing {

// A device that only remembers what techniques hand it: uniform values by
// name hash (the latest of each), the current render state and the bound
// textures.
class EffectRecordingDevice : public RenderDevice {
public:
    void SetUniform(uint32_t nameHash, const void* data, int32_t byteSize) override
    {
        std::vector<float> values(static_cast<size_t>(byteSize) / sizeof(float));
        std::memcpy(values.data(), data, values.size() * sizeof(float));
        uniforms[nameHash] = values;
        uniformBytes[nameHash] = byteSize;
        ++uniformCalls;
    }
    void SetRenderState(RenderState* state) override
    {
        currentState = state;
        ++stateCalls;
    }
    void BindTexture(int32_t unit, Texture2D* texture) override { bound[unit] = texture; }
    ImageData& ReadPixels(ImageData& destination, const RectI&) override { return destination; }

    bool Has(uint32_t hash) const { return uniforms.count(hash) != 0; }
    const std::vector<float>& Values(uint32_t hash) const { return uniforms.at(hash); }

    std::map<uint32_t, std::vector<float>> uniforms;
    std::map<uint32_t, int32_t> uniformBytes;
    std::map<int32_t, Texture2D*> bound;
    RenderState* currentState { nullptr };
    int uniformCalls { 0 };
    int stateCalls { 0 };
};

// A texture that has only a size.
class SizedTexture2D : public Texture2D {
public:
    SizedTexture2D(int32_t width, int32_t height) : m_width(width), m_height(height) {}

    RenderDevice* GetDevice() const override { return nullptr; }
    bool IsLost() const override { return false; }
    const StringT<char>& GetName() const override { return m_name; }
    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    int32_t GetLevelCount() const override { return 1; }
    PixelFormat GetFormat() const override { return PixelFormat::ABGR8888; }
    int32_t GetMemorySize() const override { return 0; }
    bool IsRenderTarget() const override { return false; }
    bool IsValid() const override { return true; }
    bool GenerateMipmaps(StringT<char>*) override { return false; }
    bool UpdateRegion(int32_t, int32_t, int32_t, int32_t, int32_t, const void*, int32_t, StringT<char>*) override
    {
        return false;
    }
    bool SetLevelData(int32_t, int32_t, const void*, int32_t, StringT<char>*) override { return false; }

private:
    StringT<char> m_name;
    int32_t m_width { 0 };
    int32_t m_height { 0 };
};

}
