#pragma once

#include <GLES2/gl2.h>

namespace Kest {

// The OpenGL ES 2 entry points the state cache uses, as a table of function
// pointers. The cache calls GL only through such a table so that tests can
// put a recording table in place of the driver and count what is sent.
struct GLFunctions {
    // The table of the real driver functions (the current EGL context's).
    static const GLFunctions& Real();

    void (GL_APIENTRY* ActiveTexture)(GLenum texture) { nullptr };
    void (GL_APIENTRY* BindBuffer)(GLenum target, GLuint buffer) { nullptr };
    void (GL_APIENTRY* BindFramebuffer)(GLenum target, GLuint framebuffer) { nullptr };
    void (GL_APIENTRY* BindTexture)(GLenum target, GLuint texture) { nullptr };
    void (GL_APIENTRY* BlendEquationSeparate)(GLenum modeRgb, GLenum modeAlpha) { nullptr };
    void (GL_APIENTRY* BlendFuncSeparate)(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) { nullptr };
    void (GL_APIENTRY* ClearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { nullptr };
    void (GL_APIENTRY* ClearDepthf)(GLfloat depth) { nullptr };
    void (GL_APIENTRY* ClearStencil)(GLint stencil) { nullptr };
    void (GL_APIENTRY* DeleteBuffers)(GLsizei count, const GLuint* buffers) { nullptr };
    void (GL_APIENTRY* DeleteFramebuffers)(GLsizei count, const GLuint* framebuffers) { nullptr };
    void (GL_APIENTRY* DeleteProgram)(GLuint program) { nullptr };
    void (GL_APIENTRY* DeleteTextures)(GLsizei count, const GLuint* textures) { nullptr };
    void (GL_APIENTRY* DepthFunc)(GLenum func) { nullptr };
    void (GL_APIENTRY* DepthMask)(GLboolean flag) { nullptr };
    void (GL_APIENTRY* Disable)(GLenum cap) { nullptr };
    void (GL_APIENTRY* DisableVertexAttribArray)(GLuint index) { nullptr };
    void (GL_APIENTRY* Enable)(GLenum cap) { nullptr };
    void (GL_APIENTRY* EnableVertexAttribArray)(GLuint index) { nullptr };
    void (GL_APIENTRY* FrontFace)(GLenum mode) { nullptr };
    void (GL_APIENTRY* PixelStorei)(GLenum pname, GLint param) { nullptr };
    void (GL_APIENTRY* Scissor)(GLint x, GLint y, GLsizei width, GLsizei height) { nullptr };
    void (GL_APIENTRY* StencilFuncSeparate)(GLenum face, GLenum func, GLint ref, GLuint mask) { nullptr };
    void (GL_APIENTRY* StencilMaskSeparate)(GLenum face, GLuint mask) { nullptr };
    void (GL_APIENTRY* StencilOpSeparate)(GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass) { nullptr };
    void (GL_APIENTRY* UseProgram)(GLuint program) { nullptr };
    void (GL_APIENTRY* VertexAttribPointer)(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                            GLsizei stride, const void* pointer) { nullptr };
    void (GL_APIENTRY* Viewport)(GLint x, GLint y, GLsizei width, GLsizei height) { nullptr };

    // Entry points of the render device and its resources (objects, shaders,
    // uniforms, textures, draws and queries); the state cache itself does not
    // call them.
    void (GL_APIENTRY* AttachShader)(GLuint program, GLuint shader) { nullptr };
    void (GL_APIENTRY* BindAttribLocation)(GLuint program, GLuint index, const GLchar* name) { nullptr };
    void (GL_APIENTRY* BindRenderbuffer)(GLenum target, GLuint renderbuffer) { nullptr };
    void (GL_APIENTRY* BufferData)(GLenum target, GLsizeiptr size, const void* data, GLenum usage) { nullptr };
    GLenum (GL_APIENTRY* CheckFramebufferStatus)(GLenum target) { nullptr };
    void (GL_APIENTRY* Clear)(GLbitfield mask) { nullptr };
    void (GL_APIENTRY* ColorMask)(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha) { nullptr };
    void (GL_APIENTRY* CompileShader)(GLuint shader) { nullptr };
    void (GL_APIENTRY* CompressedTexImage2D)(GLenum target, GLint level, GLenum internalFormat, GLsizei width,
                                             GLsizei height, GLint border, GLsizei imageSize,
                                             const void* data) { nullptr };
    GLuint (GL_APIENTRY* CreateProgram)() { nullptr };
    GLuint (GL_APIENTRY* CreateShader)(GLenum type) { nullptr };
    void (GL_APIENTRY* DeleteRenderbuffers)(GLsizei count, const GLuint* renderbuffers) { nullptr };
    void (GL_APIENTRY* DeleteShader)(GLuint shader) { nullptr };
    // Null when the driver does not offer GL_EXT_discard_framebuffer.
    void (GL_APIENTRY* DiscardFramebufferEXT)(GLenum target, GLsizei count, const GLenum* attachments) { nullptr };
    void (GL_APIENTRY* DrawArrays)(GLenum mode, GLint first, GLsizei count) { nullptr };
    void (GL_APIENTRY* DrawElements)(GLenum mode, GLsizei count, GLenum type, const void* indices) { nullptr };
    void (GL_APIENTRY* FramebufferRenderbuffer)(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                                GLuint renderbuffer) { nullptr };
    void (GL_APIENTRY* FramebufferTexture2D)(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                             GLint level) { nullptr };
    void (GL_APIENTRY* GenBuffers)(GLsizei count, GLuint* buffers) { nullptr };
    void (GL_APIENTRY* GenFramebuffers)(GLsizei count, GLuint* framebuffers) { nullptr };
    void (GL_APIENTRY* GenRenderbuffers)(GLsizei count, GLuint* renderbuffers) { nullptr };
    void (GL_APIENTRY* GenTextures)(GLsizei count, GLuint* textures) { nullptr };
    void (GL_APIENTRY* GenerateMipmap)(GLenum target) { nullptr };
    void (GL_APIENTRY* GetActiveUniform)(GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size,
                                         GLenum* type, GLchar* name) { nullptr };
    void (GL_APIENTRY* GetIntegerv)(GLenum pname, GLint* data) { nullptr };
    void (GL_APIENTRY* GetProgramInfoLog)(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* log) { nullptr };
    void (GL_APIENTRY* GetProgramiv)(GLuint program, GLenum pname, GLint* params) { nullptr };
    void (GL_APIENTRY* GetShaderInfoLog)(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* log) { nullptr };
    void (GL_APIENTRY* GetShaderiv)(GLuint shader, GLenum pname, GLint* params) { nullptr };
    const GLubyte* (GL_APIENTRY* GetString)(GLenum name) { nullptr };
    GLint (GL_APIENTRY* GetUniformLocation)(GLuint program, const GLchar* name) { nullptr };
    void (GL_APIENTRY* LinkProgram)(GLuint program) { nullptr };
    void (GL_APIENTRY* ReadPixels)(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                   void* pixels) { nullptr };
    void (GL_APIENTRY* RenderbufferStorage)(GLenum target, GLenum internalFormat, GLsizei width,
                                            GLsizei height) { nullptr };
    void (GL_APIENTRY* ShaderSource)(GLuint shader, GLsizei count, const GLchar* const* string,
                                     const GLint* length) { nullptr };
    void (GL_APIENTRY* TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                   GLint border, GLenum format, GLenum type, const void* pixels) { nullptr };
    void (GL_APIENTRY* TexParameteri)(GLenum target, GLenum pname, GLint param) { nullptr };
    void (GL_APIENTRY* TexSubImage2D)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                                      GLsizei height, GLenum format, GLenum type, const void* pixels) { nullptr };
    void (GL_APIENTRY* Uniform1fv)(GLint location, GLsizei count, const GLfloat* value) { nullptr };
    void (GL_APIENTRY* Uniform1iv)(GLint location, GLsizei count, const GLint* value) { nullptr };
    void (GL_APIENTRY* Uniform2fv)(GLint location, GLsizei count, const GLfloat* value) { nullptr };
    void (GL_APIENTRY* Uniform2iv)(GLint location, GLsizei count, const GLint* value) { nullptr };
    void (GL_APIENTRY* Uniform3fv)(GLint location, GLsizei count, const GLfloat* value) { nullptr };
    void (GL_APIENTRY* Uniform3iv)(GLint location, GLsizei count, const GLint* value) { nullptr };
    void (GL_APIENTRY* Uniform4fv)(GLint location, GLsizei count, const GLfloat* value) { nullptr };
    void (GL_APIENTRY* Uniform4iv)(GLint location, GLsizei count, const GLint* value) { nullptr };
    void (GL_APIENTRY* UniformMatrix2fv)(GLint location, GLsizei count, GLboolean transpose,
                                         const GLfloat* value) { nullptr };
    void (GL_APIENTRY* UniformMatrix3fv)(GLint location, GLsizei count, GLboolean transpose,
                                         const GLfloat* value) { nullptr };
    void (GL_APIENTRY* UniformMatrix4fv)(GLint location, GLsizei count, GLboolean transpose,
                                         const GLfloat* value) { nullptr };
};

}
