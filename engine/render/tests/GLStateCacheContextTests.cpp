// The state cache against a real Mesa OpenGL ES 2 context: what the cache
// sends must be what GL then reports.
#include "engine/render/GLStateCache.h"
#include "engine/render/EglContext.h"
#include "engine/render/GLSurface.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

using Kest::GLStateCache;

namespace {

constexpr int SurfaceWidth = 64;
constexpr int SurfaceHeight = 48;

class PbufferSurface : public Kest::GLSurface {
public:
    int GetWidth() const override { return SurfaceWidth; }
    int GetHeight() const override { return SurfaceHeight; }
};

GLint GetInt(GLenum name)
{
    GLint value = -12345;
    glGetIntegerv(name, &value);
    return value;
}

std::array<GLint, 4> GetInt4(GLenum name)
{
    std::array<GLint, 4> values { -1, -1, -1, -1 };
    glGetIntegerv(name, values.data());
    return values;
}

bool GetBool(GLenum name)
{
    GLboolean value = GL_FALSE;
    glGetBooleanv(name, &value);
    return value == GL_TRUE;
}

GLint AttributeInt(GLuint index, GLenum name)
{
    GLint value = -1;
    glGetVertexAttribiv(index, name, &value);
    return value;
}

GLuint LinkTrivialProgram()
{
    const char* vertexSource = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fragmentSource = "void main() { gl_FragColor = vec4(1.0); }";
    GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertex, 1, &vertexSource, nullptr);
    glCompileShader(vertex);
    GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragment, 1, &fragmentSource, nullptr);
    glCompileShader(fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

class GLStateCacheContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = std::make_unique<Kest::EglContext>(SurfaceWidth, SurfaceHeight);
        if (!context->IsValid()) {
            GTEST_SKIP() << "no headless OpenGL ES 2 context: " << context->Error();
        }
    }

    void TearDown() override
    {
        if (context->IsValid()) {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }

    std::unique_ptr<Kest::EglContext> context;
    PbufferSurface surface;
    GLStateCache cache;
};

}

TEST_F(GLStateCacheContextTest, FirstSurfaceMakesGLHoldWhatTheCacheAssumes)
{
    // A new context differs from the cache's assumptions in clear alpha and depth writes.
    std::array<GLfloat, 4> clear {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    ASSERT_EQ(clear[3], 0.0f);
    ASSERT_TRUE(GetBool(GL_DEPTH_WRITEMASK));
    // Something used the context before the cache was made for it.
    glEnable(GL_BLEND);
    glClearColor(1.0f, 0.5f, 0.25f, 0.75f);
    glViewport(1, 2, 3, 4);

    cache.AttachSurface(&surface);
    // The renderer's first frame asks for the assumed values; the cache sends nothing for them.
    cache.SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    cache.SetDepthMask(false);
    cache.SetBlendState(0);

    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
    EXPECT_EQ(clear, (std::array<GLfloat, 4> { 0.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_FALSE(GetBool(GL_DEPTH_WRITEMASK));
    EXPECT_FALSE(GetBool(GL_BLEND));
    EXPECT_EQ(GetInt4(GL_VIEWPORT), (std::array<GLint, 4> { 0, 0, SurfaceWidth, SurfaceHeight }));
    EXPECT_EQ(GetInt4(GL_SCISSOR_BOX), (std::array<GLint, 4> { 0, 0, SurfaceWidth, SurfaceHeight }));
    EXPECT_EQ(GetInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);

    // The first frame clears to opaque black.
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> pixel {};
    glReadPixels(SurfaceWidth / 2, SurfaceHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<uint8_t, 4> { 0, 0, 0, 255 }));
}

TEST_F(GLStateCacheContextTest, PipelineSettersReachGL)
{
    cache.AttachSurface(&surface);
    // Colour: subtract, alpha: reverse subtract; src alpha, 1 - src alpha, dst colour, 1 - dst alpha.
    cache.SetBlendState(0x123749);
    cache.SetClearDepth(0.25f);
    cache.SetClearStencil(3);
    cache.SetCullFaceEnabled(true);
    cache.SetFrontFace(GL_CW);
    cache.SetDepthTestEnabled(true);
    cache.SetDepthFunc(GL_GEQUAL);
    cache.SetDepthMask(true);
    cache.SetUnpackAlignment(1);
    cache.SetScissorTestEnabled(true);
    cache.SetScissor({ 1, 2, 30, 40 });
    cache.SetViewport({ 4, 5, 20, 10 });
    cache.SetStencilTestEnabled(true);
    cache.SetStencilFunc(GL_FRONT_AND_BACK, { GL_EQUAL, 1, 0x7F });
    cache.SetStencilFunc(GL_BACK, { GL_NOTEQUAL, 2, 0x3F });
    cache.SetStencilOp(GL_FRONT, { GL_REPLACE, GL_INCR, GL_DECR });
    cache.SetStencilOp(GL_BACK, { GL_INVERT, GL_KEEP, GL_ZERO });
    cache.SetStencilMask(GL_FRONT, 0x0F);
    cache.SetStencilMask(GL_BACK, 0xF0);

    struct Expect { const char* name; GLenum pname; GLint value; };
    const Expect expected[] = {
        { "blend equation rgb", GL_BLEND_EQUATION_RGB, GL_FUNC_SUBTRACT },
        { "blend equation alpha", GL_BLEND_EQUATION_ALPHA, GL_FUNC_REVERSE_SUBTRACT },
        { "blend src rgb", GL_BLEND_SRC_RGB, GL_SRC_ALPHA },
        { "blend dst rgb", GL_BLEND_DST_RGB, GL_ONE_MINUS_SRC_ALPHA },
        { "blend src alpha", GL_BLEND_SRC_ALPHA, GL_DST_COLOR },
        { "blend dst alpha", GL_BLEND_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA },
        { "clear stencil", GL_STENCIL_CLEAR_VALUE, 3 },
        { "front face", GL_FRONT_FACE, GL_CW },
        { "depth func", GL_DEPTH_FUNC, GL_GEQUAL },
        { "unpack alignment", GL_UNPACK_ALIGNMENT, 1 },
        { "stencil func", GL_STENCIL_FUNC, GL_EQUAL },
        { "stencil ref", GL_STENCIL_REF, 1 },
        { "stencil value mask", GL_STENCIL_VALUE_MASK, 0x7F },
        { "stencil back func", GL_STENCIL_BACK_FUNC, GL_NOTEQUAL },
        { "stencil back ref", GL_STENCIL_BACK_REF, 2 },
        { "stencil back value mask", GL_STENCIL_BACK_VALUE_MASK, 0x3F },
        { "stencil fail", GL_STENCIL_FAIL, GL_REPLACE },
        { "stencil depth fail", GL_STENCIL_PASS_DEPTH_FAIL, GL_INCR },
        { "stencil pass", GL_STENCIL_PASS_DEPTH_PASS, GL_DECR },
        { "stencil back fail", GL_STENCIL_BACK_FAIL, GL_INVERT },
        { "stencil back depth fail", GL_STENCIL_BACK_PASS_DEPTH_FAIL, GL_KEEP },
        { "stencil back pass", GL_STENCIL_BACK_PASS_DEPTH_PASS, GL_ZERO },
        { "stencil writemask", GL_STENCIL_WRITEMASK, 0x0F },
        { "stencil back writemask", GL_STENCIL_BACK_WRITEMASK, 0xF0 },
    };
    for (const Expect& e : expected)
        EXPECT_EQ(GetInt(e.pname), e.value) << e.name;

    GLfloat clearDepth = 0.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    EXPECT_EQ(clearDepth, 0.25f);
    for (GLenum capability : { GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST })
        EXPECT_TRUE(glIsEnabled(capability)) << std::hex << capability;
    EXPECT_TRUE(GetBool(GL_DEPTH_WRITEMASK));
    EXPECT_EQ(GetInt4(GL_SCISSOR_BOX), (std::array<GLint, 4> { 1, 2, 30, 40 }));
    EXPECT_EQ(GetInt4(GL_VIEWPORT), (std::array<GLint, 4> { 4, 5, 20, 10 }));

    // Turning blending off leaves GL's equations and factors, as the cache remembers them.
    cache.SetBlendState(0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GetInt(GL_BLEND_EQUATION_RGB), GL_FUNC_SUBTRACT);
    EXPECT_EQ(GetInt(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
}

TEST_F(GLStateCacheContextTest, MinAndMaxEquationsWhereOffered)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_EXT_blend_minmax")) {
        GTEST_SKIP() << "GL_EXT_blend_minmax is not offered";
    }
    cache.AttachSurface(&surface);
    cache.SetBlendState(0x341111);
    EXPECT_EQ(GetInt(GL_BLEND_EQUATION_RGB), GL_MIN_EXT);
    EXPECT_EQ(GetInt(GL_BLEND_EQUATION_ALPHA), GL_MAX_EXT);
}

TEST_F(GLStateCacheContextTest, DeletingDropsEveryBinding)
{
    cache.AttachSurface(&surface);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    const GLuint program = LinkTrivialProgram();
    ASSERT_NE(program, 0u);

    cache.BindTexture(texture);
    cache.SetActiveTextureUnit(3);
    cache.BindTexture(texture);
    cache.SetActiveTextureUnit(1);
    cache.BindArrayBuffer(buffers[0]);
    cache.BindElementArrayBuffer(buffers[1]);
    cache.BindFramebuffer(framebuffer);
    cache.UseProgram(program);
    ASSERT_EQ(GetInt(GL_TEXTURE_BINDING_2D), 0);   // unit 1 holds nothing
    ASSERT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(framebuffer));

    cache.DeleteTexture(texture);
    cache.DeleteArrayBuffer(buffers[0]);
    cache.DeleteElementArrayBuffer(buffers[1]);
    cache.DeleteFramebuffer(framebuffer);
    cache.DeleteProgram(program);

    EXPECT_EQ(GetInt(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(GetInt(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(GetInt(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(GetInt(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(GetInt(GL_CURRENT_PROGRAM), 0);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsBuffer(buffers[0]));
    EXPECT_FALSE(glIsBuffer(buffers[1]));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsProgram(program));
    for (GLenum unit : { GL_TEXTURE0, GL_TEXTURE3 }) {
        glActiveTexture(unit);
        EXPECT_EQ(GetInt(GL_TEXTURE_BINDING_2D), 0) << unit - GL_TEXTURE0;
    }
    glActiveTexture(GL_TEXTURE3);
}

TEST_F(GLStateCacheContextTest, AttributeArraysFollowEachDraw)
{
    cache.AttachSurface(&surface);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    const GLStateCache::AttributeFormat position { 3, GL_FLOAT, false, 24, reinterpret_cast<const void*>(0) };
    const GLStateCache::AttributeFormat color { 4, GL_UNSIGNED_BYTE, true, 24, reinterpret_cast<const void*>(12) };

    cache.BindArrayBuffer(buffers[0]);
    cache.BeginDraw();
    cache.SetVertexAttribute(0, position);
    cache.SetVertexAttribute(1, color);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(1, GL_VERTEX_ATTRIB_ARRAY_SIZE), 4);
    EXPECT_EQ(AttributeInt(1, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_UNSIGNED_BYTE);
    EXPECT_EQ(AttributeInt(1, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_TRUE);
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers[0]));

    cache.BeginDraw();
    cache.SetVertexAttribute(0, position);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
    EXPECT_EQ(AttributeInt(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);

    // The attribute's buffer goes away; the same description on a new buffer points there.
    cache.DeleteArrayBuffer(buffers[0]);
    cache.BindArrayBuffer(buffers[1]);
    cache.BeginDraw();
    cache.SetVertexAttribute(0, position);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(AttributeInt(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), static_cast<GLint>(buffers[1]));
    cache.DeleteArrayBuffer(buffers[1]);
}
