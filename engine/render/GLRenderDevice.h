#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/render/GLExtensions.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/UniformValue.h"
#include "engine/render/VertexAttribute.h"

#include <GLES2/gl2.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace Kest {

class FrameMemoryAllocator;
class GLIndexBuffer;
class GLProgram;
class GLRenderState;
class GLResource;
class GLSampler;
class GLStateCache;
class GLTexture2D;
class GLVertexBuffer;
class GLVertexLayout;
class JsonObjectCollection;

// The render device on OpenGL ES 2. The window hands it a GL state cache
// whenever its context and surface are ready (Initialize); every GL state
// change goes through that cache. All operations run on the thread that owns
// the context, except dropping a resource reference, which may happen
// anywhere.
class GLRenderDevice : public RenderDevice {
    KEST_METAINFO(GLRenderDevice, RenderDevice)
public:
    static constexpr int32_t TextureUnitCount = 8;

    // Uniform copies are taken from the allocator; without one the device
    // keeps its own and resets it at every frame start.
    explicit GLRenderDevice(FrameMemoryAllocator* frameMemory);
    ~GLRenderDevice() override;

    // Takes the cache (not owned) of a new or renewed context: limits, device
    // information, extensions, the window's framebuffer and the render-target
    // probe are read again, and the listeners are told. The process-wide
    // device also starts answering ImageData's texture format query.
    void Initialize(GLStateCache* cache);

    void AddListener(Listener* listener) override;
    void RemoveListener(Listener* listener) override;

    std::shared_ptr<Shader> CreateFragmentShader(const char* source, int32_t length, const char* const* defines,
                                                 int32_t defineCount, StringT<char>* error) override;
    std::shared_ptr<Shader> CreateVertexShader(const char* source, int32_t length, const char* const* defines,
                                               int32_t defineCount, StringT<char>* error) override;
    std::shared_ptr<IndexBuffer> CreateIndexBuffer(int32_t indexFormat, int32_t byteSize, const void* data,
                                                   StringT<char>* error) override;
    std::shared_ptr<VertexBuffer> CreateVertexBuffer(int32_t byteSize, const void* data,
                                                     StringT<char>* error) override;
    std::shared_ptr<RenderState> CreateRenderState(const RenderStateDescription& description,
                                                   StringT<char>* error) override;
    std::shared_ptr<Sampler> CreateSampler(const SamplerDescription& description) override;
    std::shared_ptr<ShaderProgram> CreateProgram(const std::shared_ptr<Shader>& vertexShader,
                                                 const std::shared_ptr<Shader>& fragmentShader,
                                                 StringT<char>* error) override;
    std::shared_ptr<Texture2D> CreateTexture2D(const TextureDescription& description, StringT<char>* error) override;

    Limits GetLimits() const override;
    bool IsIndexTypeSupported(int32_t indexFormat) const override;
    bool IsRenderTargetFormatSupported(PixelFormat format) const override;
    bool IsTextureFormatSupported(PixelFormat format) const override;

    void BeginFrame() override;
    void EndFrame() override;
    void Clear(const ClearParams& params) override;
    void Draw(int32_t kind, int32_t firstVertex, int32_t vertexCount) override;
    void DrawIndexed(int32_t kind, int32_t firstIndex, int32_t indexCount, int32_t baseVertex) override;

    RectI GetViewport() const override { return m_viewport; }
    RectI GetScissor() const override { return m_scissor; }
    void SetIndexData(int32_t indexFormat, const void* indices, int32_t byteLength) override;
    void SetIndexBuffer(IndexBuffer* buffer) override;
    void SetRenderState(RenderState* state) override;
    void SetRenderTarget(Texture2D* texture) override;
    void SetSampler(int32_t unit, Sampler* sampler) override;
    void SetUniform(uint32_t nameHash, const void* data, int32_t byteSize) override;
    void SetUniformPointer(uint32_t nameHash, const void* data, int32_t byteSize) override;
    void SetStencilReference(int32_t reference) override { m_stencilReference = reference; }
    void SetScissor(const RectI& rect) override;
    void BindTexture(int32_t unit, Texture2D* texture) override;
    void SetVertexBuffer(VertexBuffer* buffer) override;
    void SetVertexData(const void* vertices, int32_t byteLength) override;
    void SetViewport(const RectI& rect) override;
    ImageData& ReadPixels(ImageData& destination, const RectI& rect) override;
    std::unique_ptr<JsonObject> GetDeviceInfo() const override;
    Texture2D* GetDefaultTexture() override;
    void ReleasePendingResources() override;

    // For the resources of this device.
    GLStateCache* GetStateCache() const { return m_cache; }
    const GLExtensions& GetExtensions() const { return *m_extensions; }
    int32_t GetStencilReference() const { return m_stencilReference; }
    bool IsInFrame() const { return m_inFrame; }
    GLuint GetDefaultFramebuffer() const { return m_defaultFramebuffer; }
    // The device's value entry for a uniform hash, made unset when missing;
    // the entry keeps its address for the device's life.
    UniformValue* FindOrAddUniformValue(uint32_t nameHash);
    // Binds the texture of a unit with the unit's sampler; nothing when the
    // unit has no texture, no sampler, or a lost texture.
    void BindTextureUnit(int32_t unit);
    int32_t GetPendingReleaseCount() const;

private:
    // Resource kinds in the order their pending queues are drained.
    enum class Kind { IndexBuffer, VertexBuffer, RenderState, Program, Shader, Texture, Sampler, Count };

    struct PendingQueue {
        mutable std::mutex mutex;
        std::vector<GLResource*> resources;
    };

    // The deleter of every shared reference the device hands out: it only
    // queues the resource, so the last reference may go on any thread.
    struct Releaser {
        GLRenderDevice* device;
        Kind kind;
        GLResource* resource;
        template <typename T>
        void operator()(T*) const { device->QueueRelease(kind, resource); }
    };

    template <typename Interface, typename Concrete>
    std::shared_ptr<Interface> Share(Kind kind, Concrete* resource);

    void QueueRelease(Kind kind, GLResource* resource);
    void Destroy(Kind kind, GLResource* resource);
    std::shared_ptr<Shader> CreateShader(int32_t kind, const char* source, int32_t length, StringT<char>* error);
    bool BindVertexSource(const uint8_t*& base);
    GLProgram* PrepareDraw();
    void BindCurrentTarget();
    RectI TargetSize() const;
    void ProbeRenderTargets();
    void BuildDeviceInfo();

    template <typename Call>
    void ForEachListener(Call call);

    std::vector<Listener*> m_listeners;
    int32_t m_listenerDepth { 0 };
    GLStateCache* m_cache { nullptr };
    std::unique_ptr<GLExtensions> m_extensions;
    std::set<PixelFormat> m_renderTargetFormats;
    int32_t m_maxTextureSize { 0 };
    int32_t m_textureImageUnits { 0 };
    bool m_inFrame { false };
    GLuint m_defaultFramebuffer { 0 };
    GLIndexBuffer* m_indexBuffer { nullptr };
    int32_t m_clientIndexFormat { 1 };
    const void* m_clientIndexData { nullptr };
    GLVertexBuffer* m_vertexBuffer { nullptr };
    const void* m_clientVertexData { nullptr };
    GLSampler* m_samplers[TextureUnitCount] {};
    GLTexture2D* m_textures[TextureUnitCount] {};
    GLRenderState* m_renderState { nullptr };
    GLTexture2D* m_renderTarget { nullptr };
    int32_t m_stencilReference { 0 };
    RectI m_scissor;
    RectI m_viewport;
    std::map<std::vector<VertexAttribute>, std::unique_ptr<GLVertexLayout>> m_layouts;
    std::unordered_map<uint32_t, UniformValue> m_uniforms;
    FrameMemoryAllocator* m_frameMemory { nullptr };
    std::unique_ptr<FrameMemoryAllocator> m_ownFrameMemory;
    std::vector<GLProgram*> m_programs;
    PendingQueue m_pending[static_cast<int>(Kind::Count)];
    std::shared_ptr<Texture2D> m_defaultTexture;
    std::unique_ptr<JsonObjectCollection> m_deviceInfo;
    // The process-wide device answers image loading's texture format query.
    bool m_answersFormatQuery { false };
    bool (*m_previousFormatQuery)(PixelFormat) { nullptr };
};

}
