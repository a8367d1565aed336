#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/render/Forward.h"
#include "engine/text/Forward.h"

#include <cstdint>
#include <memory>

namespace Kest {

class ImageData;
class IndexBuffer;
class JsonObject;
class RenderState;
class Sampler;
class Shader;
class ShaderProgram;
class Texture2D;
class VertexBuffer;
struct ClearParams;
struct RenderStateDescription;
struct SamplerDescription;
struct TextureDescription;

// The engine's only door to the graphics API. Everything that draws makes its
// GPU resources here and issues its draws here. The platform layer registers
// one in the engine service container; the application finds it by its
// "RenderDevice" record. The first device made is also the process-wide one.
//
// Resources are handed out as shared references. Dropping the last reference
// (on any thread) only queues the object; the device destroys it on its own
// thread at the next BeginFrame. Operations that can fail return an empty
// reference and write the reason into the error text when one is given.
//
// The operations have empty defaults so that stand-in devices implement only
// what they are asked for; the GL device implements all of them.
class RenderDevice : public Object {
    KEST_METAINFO(RenderDevice, Object)
public:
    // Told when the device has (again) a GL context and when it goes away.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnDeviceInitialized(RenderDevice* device) {}
        // Not raised by any device yet.
        virtual void OnDeviceEvent(RenderDevice* device, int32_t event) {}
        virtual void OnDeviceDestroyed(RenderDevice* device) {}
    };

    struct Limits {
        int32_t maxTextureSize { 0 };
        int32_t textureImageUnits { 0 };
    };

    RenderDevice();
    ~RenderDevice() override;

    // The process-wide device, or null.
    static RenderDevice* GetInstance();

    // Ignored when null or already registered.
    virtual void AddListener(Listener* listener) {}
    // Ignored when null or not registered.
    virtual void RemoveListener(Listener* listener) {}

    // The defines are room for source variants; the GL device does not read them.
    virtual std::shared_ptr<Shader> CreateFragmentShader(const char* source, int32_t length,
                                                         const char* const* defines, int32_t defineCount,
                                                         StringT<char>* error);
    virtual std::shared_ptr<Shader> CreateVertexShader(const char* source, int32_t length,
                                                       const char* const* defines, int32_t defineCount,
                                                       StringT<char>* error);
    // With data a static buffer filled once; without, client memory the
    // caller fills through Lock and Unlock.
    virtual std::shared_ptr<IndexBuffer> CreateIndexBuffer(int32_t indexFormat, int32_t byteSize, const void* data,
                                                           StringT<char>* error);
    virtual std::shared_ptr<VertexBuffer> CreateVertexBuffer(int32_t byteSize, const void* data,
                                                             StringT<char>* error);
    virtual std::shared_ptr<RenderState> CreateRenderState(const RenderStateDescription& description,
                                                           StringT<char>* error);
    virtual std::shared_ptr<Sampler> CreateSampler(const SamplerDescription& description);
    virtual std::shared_ptr<ShaderProgram> CreateProgram(const std::shared_ptr<Shader>& vertexShader,
                                                         const std::shared_ptr<Shader>& fragmentShader,
                                                         StringT<char>* error);
    virtual std::shared_ptr<Texture2D> CreateTexture2D(const TextureDescription& description, StringT<char>* error);

    virtual Limits GetLimits() const { return {}; }
    virtual bool IsIndexTypeSupported(int32_t indexFormat) const { return false; }
    virtual bool IsRenderTargetFormatSupported(PixelFormat format) const { return false; }
    virtual bool IsTextureFormatSupported(PixelFormat format) const { return false; }

    virtual void BeginFrame() {}
    // Leaves the frame; presenting it is the platform's business.
    virtual void EndFrame() {}
    virtual void Clear(const ClearParams& params) {}
    // kind: PrimitiveKind.
    virtual void Draw(int32_t kind, int32_t firstVertex, int32_t vertexCount) {}
    virtual void DrawIndexed(int32_t kind, int32_t firstIndex, int32_t indexCount, int32_t baseVertex) {}

    // Viewport and scissor are in pixels of the current target, origin top left.
    virtual RectI GetViewport() const { return {}; }
    virtual RectI GetScissor() const { return {}; }

    // Caller memory used by the next indexed draws; the index buffer is unset.
    virtual void SetIndexData(int32_t indexFormat, const void* indices, int32_t byteLength) {}
    virtual void SetIndexBuffer(IndexBuffer* buffer) {}
    virtual void SetRenderState(RenderState* state) {}
    // A render texture, or anything else for the window's framebuffer.
    virtual void SetRenderTarget(Texture2D* texture) {}
    // Units 0 to 7; null clears the unit's sampler.
    virtual void SetSampler(int32_t unit, Sampler* sampler) {}
    // Copies the value into frame memory.
    virtual void SetUniform(uint32_t nameHash, const void* data, int32_t byteSize) {}
    // Keeps the pointer: the data must stay valid and unchanged until the frame ends.
    virtual void SetUniformPointer(uint32_t nameHash, const void* data, int32_t byteSize) {}
    virtual void SetStencilReference(int32_t reference) {}
    virtual void SetScissor(const RectI& rect) {}
    // Units 0 to 7; a null texture leaves the unit as it is.
    virtual void BindTexture(int32_t unit, Texture2D* texture) {}
    virtual void SetVertexBuffer(VertexBuffer* buffer) {}
    // Caller memory used by the next draws; the vertex buffer is unset.
    virtual void SetVertexData(const void* vertices, int32_t byteLength) {}
    virtual void SetViewport(const RectI& rect) {}

    // Reads a rectangle of the current target (pixels, origin at the bottom
    // left) into the destination, which is made anew as "ABGR8888" with its
    // top row first; returns it.
    virtual ImageData& ReadPixels(ImageData& destination, const RectI& rect) = 0;
    // A copy of what the device knows about the driver; null when there is none.
    virtual std::unique_ptr<JsonObject> GetDeviceInfo() const;
    // A 4 x 4 opaque white texture for drawing without a texture; null when
    // the device cannot make one.
    virtual Texture2D* GetDefaultTexture() { return nullptr; }

    // Destroys every resource whose last reference was dropped.
    virtual void ReleasePendingResources() {}
};

}
