#pragma once

#include "engine/render/GLFunctions.h"

#include <cstdint>

namespace Kest {

class GLSurface;

// Remembers the OpenGL ES 2 state it last sent for one rendering surface and
// skips every call whose value GL already holds. One cache per context, used
// only on the thread that owns the context.
class GLStateCache {
public:
    static constexpr int TextureUnitCount = 8;
    static constexpr int VertexAttributeCount = 32;

    struct Rect {
        GLint x { 0 };
        GLint y { 0 };
        GLsizei width { 0 };
        GLsizei height { 0 };
        bool operator==(const Rect&) const = default;
    };

    struct StencilFunc {
        GLenum function { GL_ALWAYS };
        GLint reference { 0 };
        GLuint mask { 0xFFFFFFFFu };
        bool operator==(const StencilFunc&) const = default;
    };

    struct StencilOp {
        GLenum stencilFail { GL_KEEP };
        GLenum depthFail { GL_KEEP };
        GLenum pass { GL_KEEP };
        bool operator==(const StencilOp&) const = default;
    };

    // How one vertex attribute reads its data. The pointer is kept at full
    // width: it is a client-memory address when no array buffer is bound.
    struct AttributeFormat {
        GLint size { 4 };
        GLenum type { GL_FLOAT };
        bool normalized { false };
        GLsizei stride { 0 };
        const void* pointer { nullptr };
        bool operator==(const AttributeFormat&) const = default;
    };

    // The decoded form of a blend state word (BlendMode); a word of 0 means
    // blending off.
    struct BlendState {
        GLenum colorEquation { GL_FUNC_ADD };
        GLenum alphaEquation { GL_FUNC_ADD };
        GLenum sourceColor { GL_ONE };
        GLenum destinationColor { GL_ZERO };
        GLenum sourceAlpha { GL_ONE };
        GLenum destinationAlpha { GL_ZERO };
        bool operator==(const BlendState&) const = default;
    };
    static GLenum DecodeBlendFactor(uint32_t code);
    static GLenum DecodeBlendEquation(uint32_t code);
    static BlendState DecodeBlendState(uint32_t word);

    // The table is borrowed and must outlive the cache.
    explicit GLStateCache(const GLFunctions& gl = GLFunctions::Real());

    // The first non-null surface sets scissor box and viewport to its size
    // and sends every value the cache assumes, so GL holds what the cache
    // remembers from the first frame on; later calls only store the pointer.
    void AttachSurface(GLSurface* surface);
    GLSurface* GetSurface() const { return m_surface; }
    // The table every call for this context goes through; the render device
    // and its resources make their direct calls through it too.
    const GLFunctions& GetFunctions() const { return *m_gl; }
    bool IsSurfaceAttached() const { return m_surfaceAttached; }

    // Sends the remembered pipeline state and bindings whether or not GL
    // already holds them. The cache starts from values that are not all GL's
    // defaults (clear alpha 1, depth writes off), and a context may have been
    // used before the cache was made for it. Vertex attribute arrays are left
    // alone: the cache assumes them disabled, as every new context has them.
    void SendAssumedState();

    void BindFramebuffer(GLuint name);
    void BindArrayBuffer(GLuint name);
    void BindElementArrayBuffer(GLuint name);
    void SetActiveTextureUnit(int unit);
    void BindTexture(GLuint name);
    void UseProgram(GLuint name);

    void SetBlendState(uint32_t word);
    void SetClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    void SetClearDepth(GLfloat depth);
    void SetClearStencil(GLint stencil);
    void SetCullFaceEnabled(bool enabled);
    void SetDepthTestEnabled(bool enabled);
    void SetScissorTestEnabled(bool enabled);
    void SetStencilTestEnabled(bool enabled);
    void SetFrontFace(GLenum mode);
    void SetDepthFunc(GLenum function);
    void SetDepthMask(bool enabled);
    void SetUnpackAlignment(GLint alignment);
    void SetScissor(const Rect& rect);
    void SetViewport(const Rect& rect);

    // face is GL_FRONT, GL_BACK or GL_FRONT_AND_BACK (front first, then back,
    // each compared on its own); any other face does nothing.
    void SetStencilFunc(GLenum face, const StencilFunc& func);
    void SetStencilOp(GLenum face, const StencilOp& op);
    void SetStencilMask(GLenum face, GLuint mask);

    // A draw marks the attributes it uses between BeginDraw and
    // ApplyVertexAttributes; arrays are enabled or disabled only when that
    // set changes from one draw to the next.
    void BeginDraw();
    void SetVertexAttribute(int index, const AttributeFormat& format);
    void ApplyVertexAttributes();

    // Deleting keeps the remembered bindings true: a bound object is unbound
    // first, so a later object that GL gives the same name is bound again.
    void DeleteArrayBuffer(GLuint name);
    void DeleteElementArrayBuffer(GLuint name);
    void DeleteFramebuffer(GLuint name);
    void DeleteTexture(GLuint name);
    void DeleteProgram(GLuint name);

    GLuint GetBoundFramebuffer() const { return m_framebuffer; }
    GLuint GetBoundArrayBuffer() const { return m_arrayBuffer; }
    GLuint GetBoundElementArrayBuffer() const { return m_elementArrayBuffer; }
    int GetActiveTextureUnit() const { return m_activeTextureUnit; }
    GLuint GetBoundTexture(int unit) const;
    GLuint GetCurrentProgram() const { return m_program; }
    bool IsBlendEnabled() const { return m_blendEnabled; }
    const BlendState& GetBlendState() const { return m_blend; }
    bool IsScissorTestEnabled() const { return m_scissorTestEnabled; }
    const Rect& GetScissor() const { return m_scissor; }
    const Rect& GetViewport() const { return m_viewport; }
    GLint GetUnpackAlignment() const { return m_unpackAlignment; }
    bool IsDepthMaskEnabled() const { return m_depthMask; }
    bool IsVertexAttributeEnabled(int index) const;

private:
    struct AttributeRecord {
        uint32_t stamp { 0 };          // 0: not used by any draw yet
        int64_t sourceBuffer { -1 };   // -1: the pointer must be sent again
        bool enabled { false };
        AttributeFormat format;
    };

    void SetCapability(GLenum capability, bool& cached, bool enabled);
    void SendCapability(GLenum capability, bool enabled);
    void SetStencilFuncOnFace(int face, const StencilFunc& func);
    void SetStencilOpOnFace(int face, const StencilOp& op);
    void SetStencilMaskOnFace(int face, GLuint mask);

    static constexpr int Front = 0;
    static constexpr int Back = 1;

    const GLFunctions* m_gl;
    GLSurface* m_surface { nullptr };
    bool m_surfaceAttached { false };
    GLuint m_framebuffer { 0 };
    GLuint m_arrayBuffer { 0 };
    GLuint m_elementArrayBuffer { 0 };
    int m_activeTextureUnit { 0 };
    bool m_blendEnabled { false };
    BlendState m_blend;
    // The cached blend state follows from the last word alone, so a repeated
    // word needs no decoding; 0 matches the starting state (blending off).
    uint32_t m_blendWord { 0 };
    GLfloat m_clearColor[4] { 0.0f, 0.0f, 0.0f, 1.0f };
    GLfloat m_clearDepth { 1.0f };
    GLint m_clearStencil { 0 };
    bool m_cullFaceEnabled { false };
    GLenum m_frontFace { GL_CCW };
    GLenum m_depthFunc { GL_LESS };
    bool m_depthTestEnabled { false };
    bool m_depthMask { false };
    GLint m_unpackAlignment { 4 };
    GLuint m_program { 0 };
    bool m_scissorTestEnabled { false };
    Rect m_scissor;
    Rect m_viewport;
    bool m_stencilTestEnabled { false };
    StencilFunc m_stencilFunc[2];
    StencilOp m_stencilOp[2];
    GLuint m_stencilMask[2] { 0xFFFFFFFFu, 0xFFFFFFFFu };
    uint32_t m_drawStamp { 0 };
    GLuint m_textures[TextureUnitCount] {};
    AttributeRecord m_attributes[VertexAttributeCount];
};

}
