#include "engine/render/GLRenderDevice.h"

#include "engine/core/FrameMemoryAllocator.h"
#include "engine/render/GLStateCache.h"
#include "engine/graphics/ImageData.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/ClearParams.h"
#include "engine/render/GLIndexBufferClientMemory.h"
#include "engine/render/GLIndexBufferStaticVBO.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderState.h"
#include "engine/render/GLRenderTexture2D.h"
#include "engine/render/GLSampler.h"
#include "engine/render/GLShader.h"
#include "engine/render/GLSurface.h"
#include "engine/render/GLVertexBufferClientMemory.h"
#include "engine/render/GLVertexBufferStaticVBO.h"
#include "engine/render/GLVertexLayout.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderStateDescription.h"
#include "engine/render/SamplerDescription.h"
#include "engine/render/TextureDescription.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Kest {

namespace {

void SetError(StringT<char>* error, const char* text)
{
    if (error)
        *error = text;
}

bool IsPowerOfTwo(int32_t value)
{
    return (value & (value - 1)) == 0;
}

// Image loading asks the process-wide device which formats it may keep.
bool AskProcessDevice(PixelFormat format)
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device && device->IsTextureFormatSupported(format);
}

GLenum PrimitiveMode(int32_t kind, bool& valid)
{
    valid = true;
    switch (kind) {
    case PrimitiveKind::Lines:
        return GL_LINES;
    case PrimitiveKind::Triangles:
        return GL_TRIANGLES;
    case PrimitiveKind::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    default:
        valid = false;
        return 0;
    }
}

}

GLRenderDevice::GLRenderDevice(FrameMemoryAllocator* frameMemory)
    : m_extensions(std::make_unique<GLExtensions>())
    , m_frameMemory(frameMemory)
{
    if (!m_frameMemory) {
        m_ownFrameMemory = std::make_unique<FrameMemoryAllocator>(nullptr, FrameMemoryAllocator::DefaultChunkSize);
        m_frameMemory = m_ownFrameMemory.get();
    }
    m_programs.reserve(256);
}

GLRenderDevice::~GLRenderDevice()
{
    if (m_answersFormatQuery)
        ImageData::SetTextureFormatQuery(m_previousFormatQuery);
    m_defaultTexture.reset();
    ReleasePendingResources();
    ForEachListener([this](Listener* listener) { listener->OnDeviceDestroyed(this); });
    // Listeners drop what they held of this device when they hear of its end.
    ReleasePendingResources();
}

void GLRenderDevice::Initialize(GLStateCache* cache)
{
    m_cache = cache;
    if (!cache)
        return;
    const GLFunctions& gl = cache->GetFunctions();
    GLint value = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &value);
    m_textureImageUnits = value;
    value = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    m_maxTextureSize = value;
    BuildDeviceInfo();
    m_extensions = std::make_unique<GLExtensions>(reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS)));
    if (GLSurface* surface = cache->GetSurface()) {
        const int32_t height = surface->GetHeight();
        const GLStateCache::Rect& viewport = cache->GetViewport();
        const GLStateCache::Rect& scissor = cache->GetScissor();
        m_viewport = { viewport.x, height - viewport.height - viewport.y, viewport.width, viewport.height };
        m_scissor = { scissor.x, height - scissor.height - scissor.y, scissor.width, scissor.height };
    }
    GLint framebuffer = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_defaultFramebuffer = static_cast<GLuint>(framebuffer);
    ProbeRenderTargets();
    if (RenderDevice::GetInstance() == this && !m_answersFormatQuery) {
        m_previousFormatQuery = ImageData::SetTextureFormatQuery(&AskProcessDevice);
        m_answersFormatQuery = true;
    }
    ForEachListener([this](Listener* listener) { listener->OnDeviceInitialized(this); });
}

void GLRenderDevice::BuildDeviceInfo()
{
    const GLFunctions& gl = m_cache->GetFunctions();
    auto info = JsonObjectCollection::Create();
    const auto text = [&](const char* key, GLenum name) {
        const GLubyte* value = gl.GetString(name);
        info->Insert(key, JsonObject::Create(value ? reinterpret_cast<const char*>(value) : ""));
    };
    const auto number = [&](const char* key, int32_t value) {
        info->Insert(key, JsonObject::Create(value));
    };
    const auto integer = [&](GLenum name) {
        GLint value = 0;
        gl.GetIntegerv(name, &value);
        return static_cast<int32_t>(value);
    };
    text("vendor", GL_VENDOR);
    text("renderer", GL_RENDERER);
    text("version", GL_VERSION);
    text("shading_language_version", GL_SHADING_LANGUAGE_VERSION);
    GLint viewport[4] = { 0, 0, 0, 0 };
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    number("viewport_width", viewport[2]);
    number("viewport_height", viewport[3]);
    number("max_texture_image_units", m_textureImageUnits);
    number("max_texture_size", m_maxTextureSize);
    number("max_varying_vectors", integer(GL_MAX_VARYING_VECTORS));
    number("max_vertex_attribs", integer(GL_MAX_VERTEX_ATTRIBS));
    number("max_vertex_uniform_vectors", integer(GL_MAX_VERTEX_UNIFORM_VECTORS));
    number("max_vertex_texture_image_units", integer(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS));
    m_deviceInfo = std::move(info);
}

void GLRenderDevice::ProbeRenderTargets()
{
    // Which 8-bit formats can be drawn into is only known by trying: a
    // framebuffer with a renderbuffer of each format must report complete.
    const GLFunctions& gl = m_cache->GetFunctions();
    const GLuint previous = m_cache->GetBoundFramebuffer();
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    m_cache->BindFramebuffer(framebuffer);
    GLuint renderbuffer = 0;
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    m_renderTargetFormats.clear();
    if (m_extensions->Has("GL_OES_rgb8_rgba8")) {
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 256, 256);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            m_renderTargetFormats.insert(PixelFormat::ABGR8888);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8_OES, 256, 256);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            m_renderTargetFormats.insert(PixelFormat::BGR888);
    }
    m_cache->BindFramebuffer(previous);
    gl.DeleteRenderbuffers(1, &renderbuffer);
    m_cache->DeleteFramebuffer(framebuffer);
}

template <typename Call>
void GLRenderDevice::ForEachListener(Call call)
{
    // Listeners may add or remove listeners while they are told: removal only
    // empties the slot until the outermost walk ends, and the index-based walk
    // reaches listeners appended meanwhile.
    ++m_listenerDepth;
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (Listener* listener = m_listeners[i])
            call(listener);
    }
    if (--m_listenerDepth == 0)
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
}

void GLRenderDevice::AddListener(Listener* listener)
{
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
        return;
    m_listeners.push_back(listener);
}

void GLRenderDevice::RemoveListener(Listener* listener)
{
    if (!listener)
        return;
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    if (m_listenerDepth > 0)
        *found = nullptr;
    else
        m_listeners.erase(found);
}

template <typename Interface, typename Concrete>
std::shared_ptr<Interface> GLRenderDevice::Share(Kind kind, Concrete* resource)
{
    return std::shared_ptr<Interface>(static_cast<Interface*>(resource),
                                      Releaser { this, kind, static_cast<GLResource*>(resource) });
}

void GLRenderDevice::QueueRelease(Kind kind, GLResource* resource)
{
    PendingQueue& queue = m_pending[static_cast<int>(kind)];
    std::lock_guard<std::mutex> lock(queue.mutex);
    queue.resources.push_back(resource);
}

int32_t GLRenderDevice::GetPendingReleaseCount() const
{
    size_t count = 0;
    for (const PendingQueue& queue : m_pending) {
        std::lock_guard<std::mutex> lock(queue.mutex);
        count += queue.resources.size();
    }
    return static_cast<int32_t>(count);
}

void GLRenderDevice::ReleasePendingResources()
{
    // Kinds are drained in an order where a destroyed object can only queue
    // objects of a later kind (a render state its program, a program its
    // shaders), so one pass frees whole chains. The list is taken out before
    // destroying, so a deleter on another thread never waits for GL work.
    for (int kind = 0; kind < static_cast<int>(Kind::Count); ++kind) {
        PendingQueue& queue = m_pending[kind];
        for (;;) {
            std::vector<GLResource*> taken;
            {
                std::lock_guard<std::mutex> lock(queue.mutex);
                taken.swap(queue.resources);
            }
            if (taken.empty())
                break;
            for (GLResource* resource : taken)
                Destroy(static_cast<Kind>(kind), resource);
        }
    }
}

void GLRenderDevice::Destroy(Kind kind, GLResource* resource)
{
    switch (kind) {
    case Kind::IndexBuffer:
        if (m_indexBuffer == static_cast<GLIndexBuffer*>(resource))
            m_indexBuffer = nullptr;
        break;
    case Kind::VertexBuffer:
        if (m_vertexBuffer == static_cast<GLVertexBuffer*>(resource))
            m_vertexBuffer = nullptr;
        break;
    case Kind::RenderState:
        if (m_renderState == static_cast<GLRenderState*>(resource))
            m_renderState = nullptr;
        break;
    case Kind::Program:
        m_programs.erase(std::remove(m_programs.begin(), m_programs.end(), static_cast<GLProgram*>(resource)),
                         m_programs.end());
        break;
    case Kind::Texture: {
        auto* texture = static_cast<GLTexture2D*>(resource);
        for (GLTexture2D*& bound : m_textures) {
            if (bound == texture)
                bound = nullptr;
        }
        if (m_renderTarget == texture)
            m_renderTarget = nullptr;
        break;
    }
    case Kind::Sampler: {
        auto* sampler = static_cast<GLSampler*>(resource);
        for (GLSampler*& bound : m_samplers) {
            if (bound == sampler)
                bound = nullptr;
        }
        break;
    }
    case Kind::Shader:
    case Kind::Count:
        break;
    }
    delete resource;
}

std::shared_ptr<Shader> GLRenderDevice::CreateShader(int32_t kind, const char* source, int32_t length,
                                                     StringT<char>* error)
{
    if (!m_cache || !source)
        return nullptr;
    if (length <= 0)
        length = static_cast<int32_t>(std::strlen(source));
    auto* shader = new GLShader(this, kind, source, length);
    if (!shader->Compile(error)) {
        QueueRelease(Kind::Shader, shader);
        return nullptr;
    }
    return Share<Shader>(Kind::Shader, shader);
}

std::shared_ptr<Shader> GLRenderDevice::CreateFragmentShader(const char* source, int32_t length, const char* const*,
                                                             int32_t, StringT<char>* error)
{
    return CreateShader(ShaderKind::Fragment, source, length, error);
}

std::shared_ptr<Shader> GLRenderDevice::CreateVertexShader(const char* source, int32_t length, const char* const*,
                                                           int32_t, StringT<char>* error)
{
    return CreateShader(ShaderKind::Vertex, source, length, error);
}

std::shared_ptr<IndexBuffer> GLRenderDevice::CreateIndexBuffer(int32_t indexFormat, int32_t byteSize,
                                                               const void* data, StringT<char>* error)
{
    if (!IsIndexTypeSupported(indexFormat)) {
        SetError(error, "Invalid index type.");
        return nullptr;
    }
    if (byteSize <= 0) {
        SetError(error, "Invalid size.");
        return nullptr;
    }
    if (data) {
        if (!m_cache)
            return nullptr;
        return Share<IndexBuffer>(Kind::IndexBuffer, new GLIndexBufferStaticVBO(this, indexFormat, byteSize, data));
    }
    return Share<IndexBuffer>(Kind::IndexBuffer, new GLIndexBufferClientMemory(this, indexFormat, byteSize));
}

std::shared_ptr<VertexBuffer> GLRenderDevice::CreateVertexBuffer(int32_t byteSize, const void* data,
                                                                 StringT<char>* error)
{
    if (byteSize <= 0) {
        SetError(error, "Invalid size.");
        return nullptr;
    }
    if (data) {
        if (!m_cache)
            return nullptr;
        return Share<VertexBuffer>(Kind::VertexBuffer, new GLVertexBufferStaticVBO(this, byteSize, data));
    }
    return Share<VertexBuffer>(Kind::VertexBuffer, new GLVertexBufferClientMemory(this, byteSize));
}

std::shared_ptr<RenderState> GLRenderDevice::CreateRenderState(const RenderStateDescription& description,
                                                               StringT<char>* error)
{
    if (!description.program) {
        SetError(error, "Null shader program.");
        return nullptr;
    }
    auto found = m_layouts.find(description.attributes);
    if (found == m_layouts.end()) {
        std::unique_ptr<GLVertexLayout> layout = GLVertexLayout::Build(description.attributes, error);
        if (!layout)
            return nullptr;
        found = m_layouts.emplace(description.attributes, std::move(layout)).first;
    }
    return Share<RenderState>(Kind::RenderState, new GLRenderState(this, description, found->second.get()));
}

std::shared_ptr<Sampler> GLRenderDevice::CreateSampler(const SamplerDescription& description)
{
    return Share<Sampler>(Kind::Sampler, new GLSampler(this, description));
}

std::shared_ptr<ShaderProgram> GLRenderDevice::CreateProgram(const std::shared_ptr<Shader>& vertexShader,
                                                             const std::shared_ptr<Shader>& fragmentShader,
                                                             StringT<char>* error)
{
    if (!vertexShader) {
        SetError(error, "Null vertex shader.");
        return nullptr;
    }
    if (vertexShader->GetKind() != ShaderKind::Vertex) {
        SetError(error, "Invalid vertex shader type.");
        return nullptr;
    }
    if (!fragmentShader) {
        SetError(error, "Null fragment shader.");
        return nullptr;
    }
    if (fragmentShader->GetKind() != ShaderKind::Fragment) {
        SetError(error, "Invalid fragment shader type.");
        return nullptr;
    }
    if (!m_cache)
        return nullptr;
    auto* program = new GLProgram(this, vertexShader, fragmentShader);
    if (!program->Link(error)) {
        QueueRelease(Kind::Program, program);
        return nullptr;
    }
    m_programs.push_back(program);
    return Share<ShaderProgram>(Kind::Program, program);
}

std::shared_ptr<Texture2D> GLRenderDevice::CreateTexture2D(const TextureDescription& description,
                                                           StringT<char>* error)
{
    if (description.renderTarget) {
        if (!IsRenderTargetFormatSupported(description.format)) {
            SetError(error, "Unsupported render target format.");
            return nullptr;
        }
    } else if (!IsTextureFormatSupported(description.format)) {
        SetError(error, "Unsupported texture format.");
        return nullptr;
    }
    if (description.width <= 0) {
        SetError(error, "Invalid width.");
        return nullptr;
    }
    if (!IsPowerOfTwo(description.width)) {
        SetError(error, "Invalid width (is not power of two).");
        return nullptr;
    }
    if (description.height <= 0) {
        SetError(error, "Invalid height.");
        return nullptr;
    }
    if (!IsPowerOfTwo(description.height)) {
        SetError(error, "Invalid height (is not power of two).");
        return nullptr;
    }
    if (m_maxTextureSize != 0 && (description.width > m_maxTextureSize || description.height > m_maxTextureSize)) {
        if (error) {
            char text[96];
            std::snprintf(text, sizeof(text), "Invalid texture size (max. supported texture size is %d).",
                          static_cast<int>(m_maxTextureSize));
            *error = text;
        }
        return nullptr;
    }
    if (!m_cache)
        return nullptr;
    std::unique_ptr<GLTexture2D> texture;
    if (description.renderTarget)
        texture = std::make_unique<GLRenderTexture2D>(this, description);
    else
        texture = std::make_unique<GLTexture2D>(this, description);
    if (!texture->CreateGLTexture(error))
        return nullptr;
    return Share<Texture2D>(Kind::Texture, texture.release());
}

RenderDevice::Limits GLRenderDevice::GetLimits() const
{
    Limits limits;
    if (!m_cache)
        return limits;
    const GLFunctions& gl = m_cache->GetFunctions();
    GLint value = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    limits.maxTextureSize = value;
    value = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &value);
    limits.textureImageUnits = value;
    return limits;
}

bool GLRenderDevice::IsIndexTypeSupported(int32_t indexFormat) const
{
    switch (indexFormat) {
    case IndexFormat::Bits8:
    case IndexFormat::Bits16:
        return true;
    case IndexFormat::Bits32:
        return m_extensions->elementIndexUint;
    default:
        return false;
    }
}

bool GLRenderDevice::IsTextureFormatSupported(PixelFormat format) const
{
    const GLExtensions& e = *m_extensions;
    switch (format) {
    case PixelFormat::ARGB8888:
        return e.bgra8888;
    case PixelFormat::ABGR8888:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGBA5551:
    case PixelFormat::BGR888:
    case PixelFormat::RGB565:
    case PixelFormat::A8:
        return true;
    case PixelFormat::ETC1_RGB:
        return e.etc1;
    case PixelFormat::ETC2_RGB:
        return e.etc2Rgb8;
    case PixelFormat::ETC2_RGBA:
        return e.etc2Rgba8;
    case PixelFormat::DXT1_RGB:
        return e.dxt1 || e.s3tc;
    case PixelFormat::DXT1_RGBA:
    case PixelFormat::DXT3_RGBA:
        return e.s3tc;
    case PixelFormat::DXT5_RGBA:
        return e.dxt5 || e.s3tc;
    case PixelFormat::PVRTC1_2BPP_RGB:
    case PixelFormat::PVRTC1_4BPP_RGB:
    case PixelFormat::PVRTC1_2BPP_RGBA:
    case PixelFormat::PVRTC1_4BPP_RGBA:
        return e.pvrtc;
    case PixelFormat::PVRTC2_2BPP_RGBA:
    case PixelFormat::PVRTC2_4BPP_RGBA:
        return e.pvrtc2;
    default:
        return false;
    }
}

bool GLRenderDevice::IsRenderTargetFormatSupported(PixelFormat format) const
{
    switch (format) {
    case PixelFormat::RGBA4444:
    case PixelFormat::RGBA5551:
    case PixelFormat::RGB565:
        return true;
    case PixelFormat::ABGR8888:
    case PixelFormat::BGR888:
        return m_renderTargetFormats.count(format) != 0;
    default:
        return false;
    }
}

void GLRenderDevice::BeginFrame()
{
    if (m_ownFrameMemory)
        m_ownFrameMemory->OnFrameBegin();
    // Uniform values live for one frame: each must be set again before the
    // first draw that needs it, and every program uploads all of them again.
    for (auto& [hash, value] : m_uniforms)
        value = {};
    for (GLProgram* program : m_programs)
        program->ResetUploads();
    ReleasePendingResources();
    BindCurrentTarget();
    m_inFrame = true;
}

void GLRenderDevice::EndFrame()
{
    m_inFrame = false;
    m_clientIndexFormat = IndexFormat::Bits16;
    m_clientIndexData = nullptr;
    m_clientVertexData = nullptr;
}

void GLRenderDevice::BindCurrentTarget()
{
    if (!m_cache)
        return;
    if (m_renderTarget)
        static_cast<GLRenderTexture2D*>(m_renderTarget)->BindAsTarget(*m_cache);
    else
        m_cache->BindFramebuffer(m_defaultFramebuffer);
}

void GLRenderDevice::Clear(const ClearParams& params)
{
    if (!m_inFrame || !m_cache)
        return;
    const GLFunctions& gl = m_cache->GetFunctions();
    GLbitfield mask = 0;
    if (params.clearColor) {
        m_cache->SetClearColor(params.color[0] / 255.0f, params.color[1] / 255.0f, params.color[2] / 255.0f,
                               params.color[3] / 255.0f);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (params.clearDepth) {
        m_cache->SetDepthMask(true);
        m_cache->SetClearDepth(params.depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (params.clearStencil) {
        m_cache->SetClearStencil(params.stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    const bool scissorTest = m_cache->IsScissorTestEnabled();
    m_cache->SetScissorTestEnabled(false);
    gl.Clear(mask);
    // The target keeps the alpha of its last clear: blended drawing would
    // otherwise leave partial alpha that the compositor shows through.
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    m_cache->SetScissorTestEnabled(scissorTest);
}

bool GLRenderDevice::BindVertexSource(const uint8_t*& base)
{
    if (m_vertexBuffer) {
        if (m_vertexBuffer->IsLocked() || m_vertexBuffer->IsLost())
            return false;
        if (m_vertexBuffer->IsStatic()) {
            m_cache->BindArrayBuffer(m_vertexBuffer->GetBufferObject());
            base = nullptr;
            return true;
        }
        m_cache->BindArrayBuffer(0);
        base = static_cast<const uint8_t*>(m_vertexBuffer->GetClientData());
        return base != nullptr;
    }
    if (!m_clientVertexData)
        return false;
    m_cache->BindArrayBuffer(0);
    base = static_cast<const uint8_t*>(m_clientVertexData);
    return true;
}

GLProgram* GLRenderDevice::PrepareDraw()
{
    GLProgram* program = m_renderState->GetProgram();
    if (!program || program->IsLost() || !program->Use(*m_cache))
        return nullptr;
    return program;
}

void GLRenderDevice::Draw(int32_t kind, int32_t firstVertex, int32_t vertexCount)
{
    if (!m_inFrame || !m_renderState || !m_cache)
        return;
    const uint8_t* base = nullptr;
    if (!BindVertexSource(base) || !PrepareDraw())
        return;
    m_renderState->ApplyVertexLayout(*m_cache, base, 0);
    m_renderState->Apply(*m_cache);
    bool valid = false;
    const GLenum mode = PrimitiveMode(kind, valid);
    if (valid)
        m_cache->GetFunctions().DrawArrays(mode, firstVertex, vertexCount);
}

void GLRenderDevice::DrawIndexed(int32_t kind, int32_t firstIndex, int32_t indexCount, int32_t baseVertex)
{
    if (!m_inFrame || !m_renderState || !m_cache)
        return;
    const uint8_t* base = nullptr;
    if (!BindVertexSource(base))
        return;
    const uint8_t* indices = nullptr;
    int32_t indexFormat = m_clientIndexFormat;
    if (m_indexBuffer) {
        if (m_indexBuffer->IsLocked() || m_indexBuffer->IsLost())
            return;
        if (m_indexBuffer->IsStatic()) {
            m_cache->BindElementArrayBuffer(m_indexBuffer->GetBufferObject());
        } else {
            m_cache->BindElementArrayBuffer(0);
            indices = static_cast<const uint8_t*>(m_indexBuffer->GetClientData());
            if (!indices)
                return;
        }
        indexFormat = m_indexBuffer->GetIndexType();
    } else {
        if (!m_clientIndexData)
            return;
        m_cache->BindElementArrayBuffer(0);
        indices = static_cast<const uint8_t*>(m_clientIndexData);
    }
    if (!PrepareDraw())
        return;
    m_renderState->ApplyVertexLayout(*m_cache, base, baseVertex);
    m_renderState->Apply(*m_cache);
    bool valid = false;
    const GLenum mode = PrimitiveMode(kind, valid);
    if (!valid)
        return;
    GLenum type = GL_UNSIGNED_SHORT;
    uintptr_t indexSize = 2;
    if (indexFormat == IndexFormat::Bits32) {
        type = GL_UNSIGNED_INT;
        indexSize = 4;
    } else if (indexFormat == IndexFormat::Bits8) {
        type = GL_UNSIGNED_BYTE;
        indexSize = 1;
    }
    // Integer sums: for a GL buffer the base is null and the pointer an offset.
    const uintptr_t start = reinterpret_cast<uintptr_t>(indices) + static_cast<uintptr_t>(firstIndex) * indexSize;
    m_cache->GetFunctions().DrawElements(mode, indexCount, type, reinterpret_cast<const void*>(start));
}

void GLRenderDevice::SetIndexData(int32_t indexFormat, const void* indices, int32_t byteLength)
{
    m_clientIndexFormat = indexFormat;
    m_clientIndexData = indices;
    m_indexBuffer = nullptr;
}

void GLRenderDevice::SetIndexBuffer(IndexBuffer* buffer)
{
    if (!buffer || buffer->GetDevice() != this)
        return;
    m_indexBuffer = static_cast<GLIndexBuffer*>(buffer);
    m_clientIndexFormat = IndexFormat::Bits16;
    m_clientIndexData = nullptr;
}

void GLRenderDevice::SetRenderState(RenderState* state)
{
    if (!state || state->GetDevice() != this)
        return;
    m_renderState = static_cast<GLRenderState*>(state);
}

void GLRenderDevice::SetRenderTarget(Texture2D* texture)
{
    GLTexture2D* target = nullptr;
    if (texture && texture->GetDevice() == this && texture->IsRenderTarget())
        target = static_cast<GLTexture2D*>(texture);
    m_renderTarget = target;
    // Outside a frame the next BeginFrame binds it.
    if (m_inFrame)
        BindCurrentTarget();
}

void GLRenderDevice::SetSampler(int32_t unit, Sampler* sampler)
{
    if (unit < 0 || unit >= TextureUnitCount)
        return;
    if (!sampler) {
        m_samplers[unit] = nullptr;
        return;
    }
    if (sampler->GetDevice() != this)
        return;
    m_samplers[unit] = static_cast<GLSampler*>(sampler);
}

void GLRenderDevice::BindTexture(int32_t unit, Texture2D* texture)
{
    if (unit < 0 || unit >= TextureUnitCount || !texture || texture->GetDevice() != this)
        return;
    m_textures[unit] = static_cast<GLTexture2D*>(texture);
}

void GLRenderDevice::BindTextureUnit(int32_t unit)
{
    if (unit < 0 || unit >= TextureUnitCount || !m_cache)
        return;
    GLTexture2D* texture = m_textures[unit];
    GLSampler* sampler = m_samplers[unit];
    if (!texture || texture->IsLost() || !sampler)
        return;
    texture->Bind(*m_cache, unit, sampler->GetValues());
}

void GLRenderDevice::SetUniform(uint32_t nameHash, const void* data, int32_t byteSize)
{
    if (!data || byteSize <= 0) {
        SetUniformPointer(nameHash, data, byteSize);
        return;
    }
    const size_t rounded = (static_cast<size_t>(byteSize) + 3) & ~static_cast<size_t>(3);
    void* copy = m_frameMemory->Allocate(rounded);
    std::memcpy(copy, data, static_cast<size_t>(byteSize));
    SetUniformPointer(nameHash, copy, byteSize);
}

void GLRenderDevice::SetUniformPointer(uint32_t nameHash, const void* data, int32_t byteSize)
{
    UniformValue& value = m_uniforms[nameHash];
    value.data = data;
    value.size = byteSize;
}

UniformValue* GLRenderDevice::FindOrAddUniformValue(uint32_t nameHash)
{
    return &m_uniforms[nameHash];
}

void GLRenderDevice::SetVertexBuffer(VertexBuffer* buffer)
{
    if (!buffer || buffer->GetDevice() != this)
        return;
    m_vertexBuffer = static_cast<GLVertexBuffer*>(buffer);
    m_clientVertexData = nullptr;
}

void GLRenderDevice::SetVertexData(const void* vertices, int32_t byteLength)
{
    m_clientVertexData = vertices;
    m_vertexBuffer = nullptr;
}

RectI GLRenderDevice::TargetSize() const
{
    if (m_renderTarget)
        return { 0, 0, m_renderTarget->GetWidth(), m_renderTarget->GetHeight() };
    GLSurface* surface = m_cache ? m_cache->GetSurface() : nullptr;
    if (!surface)
        return {};
    return { 0, 0, surface->GetWidth(), surface->GetHeight() };
}

void GLRenderDevice::SetViewport(const RectI& rect)
{
    if (!m_inFrame || !m_cache || !m_cache->GetSurface())
        return;
    const int32_t height = TargetSize().height;
    m_cache->SetViewport({ rect.x, height - rect.y - rect.height, rect.width, rect.height });
    m_viewport = rect;
}

void GLRenderDevice::SetScissor(const RectI& rect)
{
    if (!m_inFrame || !m_cache || !m_cache->GetSurface())
        return;
    const RectI target = TargetSize();
    const bool wholeTarget = rect.x <= 0 && rect.x + rect.width >= target.width && rect.y <= 0
        && rect.y + rect.height >= target.height;
    if (rect.width <= 0 || rect.height <= 0 || wholeTarget) {
        m_cache->SetScissorTestEnabled(false);
    } else {
        m_cache->SetScissorTestEnabled(true);
        m_cache->SetScissor({ rect.x, target.height - rect.y - rect.height, rect.width, rect.height });
    }
    m_scissor = rect;
}

ImageData& GLRenderDevice::ReadPixels(ImageData& destination, const RectI& rect)
{
    destination.Create(rect.width, rect.height, PixelFormat::ABGR8888);
    if (!m_cache)
        return destination;
    BindCurrentTarget();
    if (destination.HasPixels()) {
        m_cache->GetFunctions().ReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                           destination.GetPixels());
        // GL returns the bottom row first; images keep the top row first.
        destination.FlipVertically();
    }
    return destination;
}

std::unique_ptr<JsonObject> GLRenderDevice::GetDeviceInfo() const
{
    if (!m_deviceInfo)
        return nullptr;
    std::unique_ptr<JsonObject> copy = m_deviceInfo->Clone();
    if (!copy || !copy->IsObject())
        return nullptr;
    return copy;
}

Texture2D* GLRenderDevice::GetDefaultTexture()
{
    if (!m_defaultTexture) {
        TextureDescription description;
        description.format = PixelFormat::ABGR8888;
        description.width = 4;
        description.height = 4;
        description.name = "default";
        std::shared_ptr<Texture2D> texture = CreateTexture2D(description, nullptr);
        if (!texture)
            return nullptr;
        uint8_t white[4 * 4 * 4];
        std::memset(white, 255, sizeof(white));
        texture->SetLevelData(0, sizeof(white), white, 4, nullptr);
        m_defaultTexture = std::move(texture);
    }
    return m_defaultTexture.get();
}

}
