#include "engine/render/tests/CountingGL.h"

#include <cstring>
#include <map>

namespace Kest::Testing {

namespace {

#define KEST_GL_ENTRY_POINTS \
    X(ActiveTexture) \
    X(BindBuffer) \
    X(BindFramebuffer) \
    X(BindTexture) \
    X(BlendEquationSeparate) \
    X(BlendFuncSeparate) \
    X(ClearColor) \
    X(ClearDepthf) \
    X(ClearStencil) \
    X(DeleteBuffers) \
    X(DeleteFramebuffers) \
    X(DeleteProgram) \
    X(DeleteTextures) \
    X(DepthFunc) \
    X(DepthMask) \
    X(Disable) \
    X(DisableVertexAttribArray) \
    X(Enable) \
    X(EnableVertexAttribArray) \
    X(FrontFace) \
    X(PixelStorei) \
    X(Scissor) \
    X(StencilFuncSeparate) \
    X(StencilMaskSeparate) \
    X(StencilOpSeparate) \
    X(UseProgram) \
    X(VertexAttribPointer) \
    X(Viewport) \
    X(AttachShader) \
    X(BindAttribLocation) \
    X(BindRenderbuffer) \
    X(BufferData) \
    X(CheckFramebufferStatus) \
    X(Clear) \
    X(ColorMask) \
    X(CompileShader) \
    X(CompressedTexImage2D) \
    X(CreateProgram) \
    X(CreateShader) \
    X(DeleteRenderbuffers) \
    X(DeleteShader) \
    X(DiscardFramebufferEXT) \
    X(DrawArrays) \
    X(DrawElements) \
    X(FramebufferRenderbuffer) \
    X(FramebufferTexture2D) \
    X(GenBuffers) \
    X(GenFramebuffers) \
    X(GenRenderbuffers) \
    X(GenTextures) \
    X(GenerateMipmap) \
    X(GetActiveUniform) \
    X(GetIntegerv) \
    X(GetProgramInfoLog) \
    X(GetProgramiv) \
    X(GetShaderInfoLog) \
    X(GetShaderiv) \
    X(GetString) \
    X(GetUniformLocation) \
    X(LinkProgram) \
    X(ReadPixels) \
    X(RenderbufferStorage) \
    X(ShaderSource) \
    X(TexImage2D) \
    X(TexParameteri) \
    X(TexSubImage2D) \
    X(Uniform1fv) \
    X(Uniform1iv) \
    X(Uniform2fv) \
    X(Uniform2iv) \
    X(Uniform3fv) \
    X(Uniform3iv) \
    X(Uniform4fv) \
    X(Uniform4iv) \
    X(UniformMatrix2fv) \
    X(UniformMatrix3fv) \
    X(UniformMatrix4fv)

enum Entry {
#define X(name) Entry##name,
    KEST_GL_ENTRY_POINTS
#undef X
    EntryCount
};

const char* const EntryNames[] = {
#define X(name) #name,
    KEST_GL_ENTRY_POINTS
#undef X
};

struct Record {
    int counts[EntryCount] {};
    int total { 0 };
    std::vector<std::string> calls;
    std::string extensions;
    bool overrideExtensions { false };
    int maxTextureSize { 0 };
};

Record& TheRecord()
{
    static Record record;
    return record;
}

void Note(int entry)
{
    Record& record = TheRecord();
    ++record.counts[entry];
    ++record.total;
    record.calls.push_back(EntryNames[entry]);
}

template <auto Member, int Index>
struct Forward;

template <typename R, typename... A, R (*GLFunctions::*Member)(A...), int Index>
struct Forward<Member, Index> {
    static R Call(A... arguments)
    {
        Note(Index);
        return (GLFunctions::Real().*Member)(arguments...);
    }
};

const GLubyte* GetStringCounted(GLenum name)
{
    Note(EntryGetString);
    Record& record = TheRecord();
    if (name == GL_EXTENSIONS && record.overrideExtensions)
        return reinterpret_cast<const GLubyte*>(record.extensions.c_str());
    return GLFunctions::Real().GetString(name);
}

void GetIntegervCounted(GLenum name, GLint* data)
{
    Note(EntryGetIntegerv);
    GLFunctions::Real().GetIntegerv(name, data);
    if (name == GL_MAX_TEXTURE_SIZE && TheRecord().maxTextureSize != 0)
        *data = TheRecord().maxTextureSize;
}

GLFunctions MakeTable()
{
    GLFunctions gl;
#define X(name) gl.name = &Forward<&GLFunctions::name, Entry##name>::Call;
    KEST_GL_ENTRY_POINTS
#undef X
    gl.GetString = GetStringCounted;
    gl.GetIntegerv = GetIntegervCounted;
    if (!GLFunctions::Real().DiscardFramebufferEXT)
        gl.DiscardFramebufferEXT = nullptr;
    return gl;
}

}

const GLFunctions& CountingGL::Table()
{
    static const GLFunctions table = MakeTable();
    return table;
}

void CountingGL::Reset()
{
    Record& record = TheRecord();
    for (int& count : record.counts)
        count = 0;
    record.total = 0;
    record.calls.clear();
}

int CountingGL::Count(const char* name)
{
    for (int entry = 0; entry < EntryCount; ++entry) {
        if (std::strcmp(EntryNames[entry], name) == 0)
            return TheRecord().counts[entry];
    }
    return -1;
}

int CountingGL::Total()
{
    return TheRecord().total;
}

const std::vector<std::string>& CountingGL::Calls()
{
    return TheRecord().calls;
}

void CountingGL::SetExtensionsOverride(const char* extensions)
{
    Record& record = TheRecord();
    record.overrideExtensions = extensions != nullptr;
    record.extensions = extensions ? extensions : "";
}

void CountingGL::SetMaxTextureSizeOverride(int size)
{
    TheRecord().maxTextureSize = size;
}

}
