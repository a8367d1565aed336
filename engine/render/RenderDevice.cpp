#include "engine/render/RenderDevice.h"

#include "engine/json/JsonObject.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/RenderState.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexBuffer.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<RenderDevice*> g_instance { nullptr };

}

RenderDevice::RenderDevice()
{
    RenderDevice* none = nullptr;
    g_instance.compare_exchange_strong(none, this);
}

RenderDevice::~RenderDevice()
{
    RenderDevice* self = this;
    g_instance.compare_exchange_strong(self, nullptr);
}

RenderDevice* RenderDevice::GetInstance()
{
    return g_instance.load();
}

std::shared_ptr<Shader> RenderDevice::CreateFragmentShader(const char*, int32_t, const char* const*, int32_t,
                                                           StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<Shader> RenderDevice::CreateVertexShader(const char*, int32_t, const char* const*, int32_t,
                                                         StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<IndexBuffer> RenderDevice::CreateIndexBuffer(int32_t, int32_t, const void*, StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<VertexBuffer> RenderDevice::CreateVertexBuffer(int32_t, const void*, StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<RenderState> RenderDevice::CreateRenderState(const RenderStateDescription&, StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<Sampler> RenderDevice::CreateSampler(const SamplerDescription&)
{
    return nullptr;
}

std::shared_ptr<ShaderProgram> RenderDevice::CreateProgram(const std::shared_ptr<Shader>&,
                                                           const std::shared_ptr<Shader>&, StringT<char>*)
{
    return nullptr;
}

std::shared_ptr<Texture2D> RenderDevice::CreateTexture2D(const TextureDescription&, StringT<char>*)
{
    return nullptr;
}

std::unique_ptr<JsonObject> RenderDevice::GetDeviceInfo() const
{
    return nullptr;
}

}
