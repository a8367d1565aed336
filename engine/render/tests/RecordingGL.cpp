#include "engine/render/tests/RecordingGL.h"

#include <GLES2/gl2ext.h>

#include <cstdio>

namespace Kest::Testing {

namespace {

std::vector<std::string> g_calls;

std::string Enum(GLenum value)
{
    struct Name { GLenum value; const char* name; };
    static const Name names[] = {
        { GL_ZERO, "GL_ZERO" }, { GL_ONE, "GL_ONE" },
        { GL_SRC_COLOR, "GL_SRC_COLOR" }, { GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR" },
        { GL_SRC_ALPHA, "GL_SRC_ALPHA" }, { GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA" },
        { GL_DST_ALPHA, "GL_DST_ALPHA" }, { GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA" },
        { GL_DST_COLOR, "GL_DST_COLOR" }, { GL_ONE_MINUS_DST_COLOR, "GL_ONE_MINUS_DST_COLOR" },
        { GL_FUNC_ADD, "GL_FUNC_ADD" }, { GL_FUNC_SUBTRACT, "GL_FUNC_SUBTRACT" },
        { GL_FUNC_REVERSE_SUBTRACT, "GL_FUNC_REVERSE_SUBTRACT" },
        { GL_MIN_EXT, "GL_MIN_EXT" }, { GL_MAX_EXT, "GL_MAX_EXT" },
        { GL_BLEND, "GL_BLEND" }, { GL_CULL_FACE, "GL_CULL_FACE" }, { GL_DEPTH_TEST, "GL_DEPTH_TEST" },
        { GL_SCISSOR_TEST, "GL_SCISSOR_TEST" }, { GL_STENCIL_TEST, "GL_STENCIL_TEST" },
        { GL_ARRAY_BUFFER, "GL_ARRAY_BUFFER" }, { GL_ELEMENT_ARRAY_BUFFER, "GL_ELEMENT_ARRAY_BUFFER" },
        { GL_FRAMEBUFFER, "GL_FRAMEBUFFER" }, { GL_TEXTURE_2D, "GL_TEXTURE_2D" },
        { GL_FRONT, "GL_FRONT" }, { GL_BACK, "GL_BACK" }, { GL_FRONT_AND_BACK, "GL_FRONT_AND_BACK" },
        { GL_CW, "GL_CW" }, { GL_CCW, "GL_CCW" },
        { GL_NEVER, "GL_NEVER" }, { GL_LESS, "GL_LESS" }, { GL_EQUAL, "GL_EQUAL" }, { GL_LEQUAL, "GL_LEQUAL" },
        { GL_GREATER, "GL_GREATER" }, { GL_NOTEQUAL, "GL_NOTEQUAL" }, { GL_GEQUAL, "GL_GEQUAL" },
        { GL_ALWAYS, "GL_ALWAYS" },
        { GL_KEEP, "GL_KEEP" }, { GL_REPLACE, "GL_REPLACE" }, { GL_INCR, "GL_INCR" }, { GL_DECR, "GL_DECR" },
        { GL_INVERT, "GL_INVERT" },
        { GL_UNPACK_ALIGNMENT, "GL_UNPACK_ALIGNMENT" },
        { GL_FLOAT, "GL_FLOAT" }, { GL_UNSIGNED_BYTE, "GL_UNSIGNED_BYTE" }, { GL_SHORT, "GL_SHORT" },
    };
    if (value >= GL_TEXTURE0 && value < GL_TEXTURE0 + 32)
        return "GL_TEXTURE" + std::to_string(value - GL_TEXTURE0);
    for (const Name& n : names) {
        if (n.value == value)
            return n.name;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04X", value);
    return text;
}

std::string Num(long long value) { return std::to_string(value); }

std::string Float(GLfloat value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}

std::string Bool(GLboolean value) { return value ? "GL_TRUE" : "GL_FALSE"; }

void Record(const char* name, std::initializer_list<std::string> args)
{
    std::string call = name;
    call += '(';
    bool first = true;
    for (const std::string& arg : args) {
        if (!first)
            call += ", ";
        call += arg;
        first = false;
    }
    call += ')';
    g_calls.push_back(std::move(call));
}

GLFunctions MakeTable()
{
    GLFunctions gl;
    gl.ActiveTexture = [](GLenum t) { Record("ActiveTexture", { Enum(t) }); };
    gl.BindBuffer = [](GLenum t, GLuint b) { Record("BindBuffer", { Enum(t), Num(b) }); };
    gl.BindFramebuffer = [](GLenum t, GLuint f) { Record("BindFramebuffer", { Enum(t), Num(f) }); };
    gl.BindTexture = [](GLenum t, GLuint n) { Record("BindTexture", { Enum(t), Num(n) }); };
    gl.BlendEquationSeparate = [](GLenum c, GLenum a) { Record("BlendEquationSeparate", { Enum(c), Enum(a) }); };
    gl.BlendFuncSeparate = [](GLenum sc, GLenum dc, GLenum sa, GLenum da) {
        Record("BlendFuncSeparate", { Enum(sc), Enum(dc), Enum(sa), Enum(da) });
    };
    gl.ClearColor = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
        Record("ClearColor", { Float(r), Float(g), Float(b), Float(a) });
    };
    gl.ClearDepthf = [](GLfloat d) { Record("ClearDepthf", { Float(d) }); };
    gl.ClearStencil = [](GLint s) { Record("ClearStencil", { Num(s) }); };
    gl.DeleteBuffers = [](GLsizei n, const GLuint* b) { Record("DeleteBuffers", { Num(n), Num(b[0]) }); };
    gl.DeleteFramebuffers = [](GLsizei n, const GLuint* f) { Record("DeleteFramebuffers", { Num(n), Num(f[0]) }); };
    gl.DeleteProgram = [](GLuint p) { Record("DeleteProgram", { Num(p) }); };
    gl.DeleteTextures = [](GLsizei n, const GLuint* t) { Record("DeleteTextures", { Num(n), Num(t[0]) }); };
    gl.DepthFunc = [](GLenum f) { Record("DepthFunc", { Enum(f) }); };
    gl.DepthMask = [](GLboolean f) { Record("DepthMask", { Bool(f) }); };
    gl.Disable = [](GLenum c) { Record("Disable", { Enum(c) }); };
    gl.DisableVertexAttribArray = [](GLuint i) { Record("DisableVertexAttribArray", { Num(i) }); };
    gl.Enable = [](GLenum c) { Record("Enable", { Enum(c) }); };
    gl.EnableVertexAttribArray = [](GLuint i) { Record("EnableVertexAttribArray", { Num(i) }); };
    gl.FrontFace = [](GLenum m) { Record("FrontFace", { Enum(m) }); };
    gl.PixelStorei = [](GLenum p, GLint v) { Record("PixelStorei", { Enum(p), Num(v) }); };
    gl.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h) { Record("Scissor", { Num(x), Num(y), Num(w), Num(h) }); };
    gl.StencilFuncSeparate = [](GLenum face, GLenum f, GLint r, GLuint m) {
        Record("StencilFuncSeparate", { Enum(face), Enum(f), Num(r), Num(m) });
    };
    gl.StencilMaskSeparate = [](GLenum face, GLuint m) { Record("StencilMaskSeparate", { Enum(face), Num(m) }); };
    gl.StencilOpSeparate = [](GLenum face, GLenum s, GLenum d, GLenum p) {
        Record("StencilOpSeparate", { Enum(face), Enum(s), Enum(d), Enum(p) });
    };
    gl.UseProgram = [](GLuint p) { Record("UseProgram", { Num(p) }); };
    gl.VertexAttribPointer = [](GLuint i, GLint s, GLenum t, GLboolean n, GLsizei st, const void* p) {
        Record("VertexAttribPointer",
               { Num(i), Num(s), Enum(t), Bool(n), Num(st), Num(static_cast<long long>(reinterpret_cast<intptr_t>(p))) });
    };
    gl.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h) { Record("Viewport", { Num(x), Num(y), Num(w), Num(h) }); };
    return gl;
}

}

RecordingGL::RecordingGL()
{
    g_calls.clear();
}

const GLFunctions& RecordingGL::Table() const
{
    static const GLFunctions table = MakeTable();
    return table;
}

const std::vector<std::string>& RecordingGL::Calls() const
{
    return g_calls;
}

std::vector<std::string> RecordingGL::Take()
{
    std::vector<std::string> calls;
    calls.swap(g_calls);
    return calls;
}

void RecordingGL::Clear()
{
    g_calls.clear();
}

}
