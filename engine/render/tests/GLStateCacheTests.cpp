#include "engine/render/GLStateCache.h"
#include "engine/render/tests/RecordingGL.h"
#include "engine/render/GLSurface.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Kest::GLStateCache;
using Calls = std::vector<std::string>;

namespace {

class FixedSurface : public Kest::GLSurface {
public:
    FixedSurface(int width, int height) : m_width(width), m_height(height) {}
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }

private:
    int m_width;
    int m_height;
};

class GLStateCacheTest : public testing::Test {
protected:
    Kest::Testing::RecordingGL gl;
    GLStateCache cache { gl.Table() };
};

const GLStateCache::AttributeFormat Position { 3, GL_FLOAT, false, 24, reinterpret_cast<const void*>(0) };
const GLStateCache::AttributeFormat Color { 4, GL_UNSIGNED_BYTE, true, 24, reinterpret_cast<const void*>(12) };

}

TEST_F(GLStateCacheTest, AssumedValuesSendNothing)
{
    // The values a new cache assumes, clear alpha 1 and depth writes off among them.
    cache.BindFramebuffer(0);
    cache.BindArrayBuffer(0);
    cache.BindElementArrayBuffer(0);
    cache.SetActiveTextureUnit(0);
    cache.BindTexture(0);
    cache.UseProgram(0);
    cache.SetBlendState(0);
    cache.SetClearColor(0, 0, 0, 1);
    cache.SetClearDepth(1.0f);
    cache.SetClearStencil(0);
    cache.SetCullFaceEnabled(false);
    cache.SetDepthTestEnabled(false);
    cache.SetScissorTestEnabled(false);
    cache.SetStencilTestEnabled(false);
    cache.SetFrontFace(GL_CCW);
    cache.SetDepthFunc(GL_LESS);
    cache.SetDepthMask(false);
    cache.SetUnpackAlignment(4);
    cache.SetScissor({ 0, 0, 0, 0 });
    cache.SetViewport({ 0, 0, 0, 0 });
    cache.SetStencilFunc(GL_FRONT_AND_BACK, { GL_ALWAYS, 0, 0xFFFFFFFFu });
    cache.SetStencilOp(GL_FRONT_AND_BACK, { GL_KEEP, GL_KEEP, GL_KEEP });
    cache.SetStencilMask(GL_FRONT_AND_BACK, 0xFFFFFFFFu);
    EXPECT_EQ(gl.Calls(), Calls {});
}

TEST_F(GLStateCacheTest, EachSetterSendsOnlyWhenTheValueChanges)
{
    struct Case { const char* name; std::function<void(GLStateCache&)> set; Calls expected; };
    const Case cases[] = {
        { "framebuffer", [](GLStateCache& c) { c.BindFramebuffer(7); }, { "BindFramebuffer(GL_FRAMEBUFFER, 7)" } },
        { "array buffer", [](GLStateCache& c) { c.BindArrayBuffer(3); }, { "BindBuffer(GL_ARRAY_BUFFER, 3)" } },
        { "element buffer", [](GLStateCache& c) { c.BindElementArrayBuffer(4); },
          { "BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 4)" } },
        { "texture unit", [](GLStateCache& c) { c.SetActiveTextureUnit(7); }, { "ActiveTexture(GL_TEXTURE7)" } },
        { "texture", [](GLStateCache& c) { c.BindTexture(9); }, { "BindTexture(GL_TEXTURE_2D, 9)" } },
        { "program", [](GLStateCache& c) { c.UseProgram(11); }, { "UseProgram(11)" } },
        { "clear colour", [](GLStateCache& c) { c.SetClearColor(0, 0, 0, 0); }, { "ClearColor(0, 0, 0, 0)" } },
        { "clear depth", [](GLStateCache& c) { c.SetClearDepth(0.5f); }, { "ClearDepthf(0.5)" } },
        { "clear stencil", [](GLStateCache& c) { c.SetClearStencil(2); }, { "ClearStencil(2)" } },
        { "cull face", [](GLStateCache& c) { c.SetCullFaceEnabled(true); }, { "Enable(GL_CULL_FACE)" } },
        { "depth test", [](GLStateCache& c) { c.SetDepthTestEnabled(true); }, { "Enable(GL_DEPTH_TEST)" } },
        { "scissor test", [](GLStateCache& c) { c.SetScissorTestEnabled(true); }, { "Enable(GL_SCISSOR_TEST)" } },
        { "stencil test", [](GLStateCache& c) { c.SetStencilTestEnabled(true); }, { "Enable(GL_STENCIL_TEST)" } },
        { "front face", [](GLStateCache& c) { c.SetFrontFace(GL_CW); }, { "FrontFace(GL_CW)" } },
        { "depth func", [](GLStateCache& c) { c.SetDepthFunc(GL_LEQUAL); }, { "DepthFunc(GL_LEQUAL)" } },
        { "depth mask", [](GLStateCache& c) { c.SetDepthMask(true); }, { "DepthMask(GL_TRUE)" } },
        { "unpack alignment", [](GLStateCache& c) { c.SetUnpackAlignment(1); },
          { "PixelStorei(GL_UNPACK_ALIGNMENT, 1)" } },
        { "scissor", [](GLStateCache& c) { c.SetScissor({ 0, 0, 0, 1 }); }, { "Scissor(0, 0, 0, 1)" } },
        { "viewport", [](GLStateCache& c) { c.SetViewport({ 1, 0, 0, 0 }); }, { "Viewport(1, 0, 0, 0)" } },
        { "stencil func", [](GLStateCache& c) { c.SetStencilFunc(GL_BACK, { GL_EQUAL, 1, 0xFF }); },
          { "StencilFuncSeparate(GL_BACK, GL_EQUAL, 1, 255)" } },
        { "stencil op", [](GLStateCache& c) { c.SetStencilOp(GL_FRONT, { GL_KEEP, GL_KEEP, GL_REPLACE }); },
          { "StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_REPLACE)" } },
        { "stencil mask", [](GLStateCache& c) { c.SetStencilMask(GL_FRONT, 0x0F); },
          { "StencilMaskSeparate(GL_FRONT, 15)" } },
    };
    for (const Case& c : cases) {
        GLStateCache fresh(gl.Table());
        gl.Clear();
        c.set(fresh);
        EXPECT_EQ(gl.Take(), c.expected) << c.name;
        c.set(fresh);
        EXPECT_EQ(gl.Take(), Calls {}) << c.name << " repeated";
    }
}

TEST_F(GLStateCacheTest, RejectedArgumentsSendNothing)
{
    cache.SetActiveTextureUnit(8);
    cache.SetActiveTextureUnit(-1);
    cache.SetStencilFunc(GL_NONE, { GL_NEVER, 1, 1 });
    cache.SetStencilOp(GL_TEXTURE_2D, { GL_ZERO, GL_ZERO, GL_ZERO });
    cache.SetStencilMask(GL_CCW, 0);
    cache.SetVertexAttribute(32, Position);
    cache.SetVertexAttribute(-1, Position);
    EXPECT_EQ(gl.Calls(), Calls {});
    EXPECT_EQ(cache.GetActiveTextureUnit(), 0);
}

TEST(GLStateCacheBlend, DecodesFactorAndEquationCodes)
{
    const GLenum factors[16] = {
        GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_SRC_ALPHA, GL_DST_COLOR, GL_DST_ALPHA,
        GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_DST_ALPHA,
        GL_ZERO, GL_ZERO, GL_ZERO, GL_ZERO, GL_ZERO, GL_ZERO,
    };
    const GLenum equations[16] = {
        GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT,
        GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD,
        GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD, GL_FUNC_ADD,
    };
    for (uint32_t code = 0; code < 16; ++code) {
        EXPECT_EQ(GLStateCache::DecodeBlendFactor(code), factors[code]) << code;
        EXPECT_EQ(GLStateCache::DecodeBlendEquation(code), equations[code]) << code;
    }
}

TEST(GLStateCacheBlend, DecodesEachFieldOfTheWord)
{
    // Colour equation, alpha equation, source colour, destination colour, source alpha, destination alpha.
    const GLStateCache::BlendState decoded = GLStateCache::DecodeBlendState(0x00124568);
    EXPECT_EQ(decoded.colorEquation, GL_FUNC_SUBTRACT);            // bits 20-23: 1
    EXPECT_EQ(decoded.alphaEquation, GL_FUNC_REVERSE_SUBTRACT);    // bits 16-19: 2
    EXPECT_EQ(decoded.sourceColor, GL_DST_COLOR);                  // bits 12-15: 4
    EXPECT_EQ(decoded.destinationColor, GL_DST_ALPHA);             // bits 8-11: 5
    EXPECT_EQ(decoded.sourceAlpha, GL_ONE_MINUS_SRC_COLOR);        // bits 4-7: 6
    EXPECT_EQ(decoded.destinationAlpha, GL_ONE_MINUS_DST_COLOR);   // bits 0-3: 8
    // The top byte is ignored.
    EXPECT_EQ(GLStateCache::DecodeBlendState(0xFF003737), GLStateCache::DecodeBlendState(0x3737));
}

TEST_F(GLStateCacheTest, BlendStateIsSentOnceAndOnlyWhatDiffers)
{
    struct Case { uint32_t word; Calls expected; };
    const Case cases[] = {
        // Normal alpha blending: the equations already are add/add.
        { 0x3737, { "Enable(GL_BLEND)",
                    "BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)" } },
        { 0x3737, {} },
        // Additive: only the factors change.
        { 0x3131, { "BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE)" } },
        // Same factors, new equations.
        { 0x343131, { "BlendEquationSeparate(GL_MIN_EXT, GL_MAX_EXT)" } },
        { 0x343131, {} },
        // Off: equations and factors stay as they are.
        { 0, { "Disable(GL_BLEND)" } },
        { 0, {} },
        { 0x343131, { "Enable(GL_BLEND)" } },
        // An unknown factor code means GL_ZERO, an unknown equation code GL_FUNC_ADD.
        { 0xF0F1F1, { "BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD)",
                      "BlendFuncSeparate(GL_ZERO, GL_ONE, GL_ZERO, GL_ONE)" } },
    };
    for (const Case& c : cases) {
        cache.SetBlendState(c.word);
        EXPECT_EQ(gl.Take(), c.expected) << std::hex << c.word;
    }
}

TEST_F(GLStateCacheTest, StencilFrontAndBackComparesEachFace)
{
    cache.SetStencilFunc(GL_FRONT, { GL_EQUAL, 1, 0xFF });
    cache.SetStencilOp(GL_BACK, { GL_KEEP, GL_INCR, GL_REPLACE });
    cache.SetStencilMask(GL_FRONT, 0x0F);
    gl.Clear();

    cache.SetStencilFunc(GL_FRONT_AND_BACK, { GL_EQUAL, 1, 0xFF });
    cache.SetStencilOp(GL_FRONT_AND_BACK, { GL_KEEP, GL_INCR, GL_REPLACE });
    cache.SetStencilMask(GL_FRONT_AND_BACK, 0x0F);
    cache.SetStencilFunc(GL_FRONT_AND_BACK, { GL_NEVER, 2, 3 });
    EXPECT_EQ(gl.Take(), (Calls {
        "StencilFuncSeparate(GL_BACK, GL_EQUAL, 1, 255)",
        "StencilOpSeparate(GL_FRONT, GL_KEEP, GL_INCR, GL_REPLACE)",
        "StencilMaskSeparate(GL_BACK, 15)",
        "StencilFuncSeparate(GL_FRONT, GL_NEVER, 2, 3)",
        "StencilFuncSeparate(GL_BACK, GL_NEVER, 2, 3)",
    }));
}

TEST_F(GLStateCacheTest, AttributesAreEnabledAndDisabledPerDraw)
{
    cache.BindArrayBuffer(5);
    gl.Clear();

    cache.BeginDraw();
    cache.SetVertexAttribute(0, Position);
    cache.SetVertexAttribute(2, Color);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Take(), (Calls {
        "VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, 0)",
        "VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, 12)",
        "EnableVertexAttribArray(0)",
        "EnableVertexAttribArray(2)",
    }));

    // The same draw again: nothing to send.
    cache.BeginDraw();
    cache.SetVertexAttribute(0, Position);
    cache.SetVertexAttribute(2, Color);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Take(), Calls {});

    // An attribute not set in this draw is disabled.
    cache.BeginDraw();
    cache.SetVertexAttribute(0, Position);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Take(), Calls { "DisableVertexAttribArray(2)" });
    EXPECT_TRUE(cache.IsVertexAttributeEnabled(0));
    EXPECT_FALSE(cache.IsVertexAttributeEnabled(2));

    // Another source buffer with the same description sends the pointer again.
    cache.BindArrayBuffer(6);
    gl.Clear();
    cache.BeginDraw();
    cache.SetVertexAttribute(0, Position);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Take(), Calls { "VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, 0)" });
}

TEST_F(GLStateCacheTest, ApplyWithoutABeganDrawEnablesNothing)
{
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Calls(), Calls {});
}

TEST_F(GLStateCacheTest, DeletingAnAttributeBufferForcesThePointerAgain)
{
    cache.BindArrayBuffer(5);
    cache.BeginDraw();
    cache.SetVertexAttribute(1, Position);
    cache.ApplyVertexAttributes();
    gl.Clear();

    cache.DeleteArrayBuffer(5);
    EXPECT_EQ(gl.Take(), (Calls { "BindBuffer(GL_ARRAY_BUFFER, 0)", "DeleteBuffers(1, 5)" }));
    EXPECT_EQ(cache.GetBoundArrayBuffer(), 0u);

    // GL hands out the name 5 again for a new buffer: the description is unchanged, yet it is sent.
    cache.BindArrayBuffer(5);
    cache.BeginDraw();
    cache.SetVertexAttribute(1, Position);
    cache.ApplyVertexAttributes();
    EXPECT_EQ(gl.Take(), (Calls {
        "BindBuffer(GL_ARRAY_BUFFER, 5)",
        "VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, 0)",
    }));
}

TEST_F(GLStateCacheTest, DeletionUnbindsWhatIsBoundAndIgnoresNameZero)
{
    cache.BindElementArrayBuffer(4);
    cache.BindFramebuffer(6);
    cache.UseProgram(8);
    gl.Clear();

    struct Case { const char* name; std::function<void(GLStateCache&)> run; Calls expected; };
    const Case cases[] = {
        { "bound element buffer", [](GLStateCache& c) { c.DeleteElementArrayBuffer(4); },
          { "BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0)", "DeleteBuffers(1, 4)" } },
        { "unbound element buffer", [](GLStateCache& c) { c.DeleteElementArrayBuffer(9); }, { "DeleteBuffers(1, 9)" } },
        { "unbound array buffer", [](GLStateCache& c) { c.DeleteArrayBuffer(9); }, { "DeleteBuffers(1, 9)" } },
        { "bound framebuffer", [](GLStateCache& c) { c.DeleteFramebuffer(6); },
          { "BindFramebuffer(GL_FRAMEBUFFER, 0)", "DeleteFramebuffers(1, 6)" } },
        { "unbound framebuffer", [](GLStateCache& c) { c.DeleteFramebuffer(2); }, { "DeleteFramebuffers(1, 2)" } },
        { "current program", [](GLStateCache& c) { c.DeleteProgram(8); }, { "UseProgram(0)", "DeleteProgram(8)" } },
        { "other program", [](GLStateCache& c) { c.DeleteProgram(3); }, { "DeleteProgram(3)" } },
        { "buffer 0", [](GLStateCache& c) { c.DeleteArrayBuffer(0); }, {} },
        { "element buffer 0", [](GLStateCache& c) { c.DeleteElementArrayBuffer(0); }, {} },
        { "framebuffer 0", [](GLStateCache& c) { c.DeleteFramebuffer(0); }, {} },
        { "program 0", [](GLStateCache& c) { c.DeleteProgram(0); }, {} },
    };
    for (const Case& c : cases) {
        c.run(cache);
        EXPECT_EQ(gl.Take(), c.expected) << c.name;
    }
    EXPECT_EQ(cache.GetBoundElementArrayBuffer(), 0u);
    EXPECT_EQ(cache.GetBoundFramebuffer(), 0u);
    EXPECT_EQ(cache.GetCurrentProgram(), 0u);
}

TEST_F(GLStateCacheTest, DeletingATextureUnbindsItOnEveryUnit)
{
    cache.BindTexture(5);
    cache.SetActiveTextureUnit(1);
    cache.BindTexture(6);
    cache.SetActiveTextureUnit(3);
    cache.BindTexture(5);
    cache.SetActiveTextureUnit(1);
    gl.Clear();

    cache.DeleteTexture(5);
    EXPECT_EQ(gl.Take(), (Calls {
        "ActiveTexture(GL_TEXTURE0)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE3)", "BindTexture(GL_TEXTURE_2D, 0)",
        "DeleteTextures(1, 5)",
    }));
    EXPECT_EQ(cache.GetActiveTextureUnit(), 3);
    EXPECT_EQ(cache.GetBoundTexture(0), 0u);
    EXPECT_EQ(cache.GetBoundTexture(1), 6u);
    EXPECT_EQ(cache.GetBoundTexture(3), 0u);

    // A texture bound nowhere is only deleted.
    cache.DeleteTexture(7);
    EXPECT_EQ(gl.Take(), Calls { "DeleteTextures(1, 7)" });
}

TEST_F(GLStateCacheTest, FirstSurfaceSendsTheWholeAssumedState)
{
    FixedSurface surface(640, 360);
    cache.AttachSurface(&surface);
    EXPECT_EQ(gl.Take(), (Calls {
        "Disable(GL_BLEND)",
        "BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD)",
        "BlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO)",
        "ClearColor(0, 0, 0, 1)",
        "ClearDepthf(1)",
        "ClearStencil(0)",
        "Disable(GL_CULL_FACE)",
        "FrontFace(GL_CCW)",
        "Disable(GL_DEPTH_TEST)",
        "DepthFunc(GL_LESS)",
        "DepthMask(GL_FALSE)",
        "PixelStorei(GL_UNPACK_ALIGNMENT, 4)",
        "Disable(GL_SCISSOR_TEST)",
        "Scissor(0, 0, 640, 360)",
        "Viewport(0, 0, 640, 360)",
        "Disable(GL_STENCIL_TEST)",
        "StencilFuncSeparate(GL_FRONT, GL_ALWAYS, 0, 4294967295)",
        "StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_KEEP)",
        "StencilMaskSeparate(GL_FRONT, 4294967295)",
        "StencilFuncSeparate(GL_BACK, GL_ALWAYS, 0, 4294967295)",
        "StencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_KEEP)",
        "StencilMaskSeparate(GL_BACK, 4294967295)",
        "BindFramebuffer(GL_FRAMEBUFFER, 0)",
        "BindBuffer(GL_ARRAY_BUFFER, 0)",
        "BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0)",
        "UseProgram(0)",
        "ActiveTexture(GL_TEXTURE0)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE1)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE2)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE3)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE4)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE5)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE6)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE7)", "BindTexture(GL_TEXTURE_2D, 0)",
        "ActiveTexture(GL_TEXTURE0)",
    }));
    EXPECT_TRUE(cache.IsSurfaceAttached());
    EXPECT_EQ(cache.GetScissor(), (GLStateCache::Rect { 0, 0, 640, 360 }));
    EXPECT_EQ(cache.GetViewport(), (GLStateCache::Rect { 0, 0, 640, 360 }));

    // Later surfaces are only remembered.
    FixedSurface other(100, 100);
    cache.AttachSurface(&other);
    cache.AttachSurface(nullptr);
    EXPECT_EQ(gl.Take(), Calls {});
    EXPECT_EQ(cache.GetSurface(), nullptr);
    EXPECT_EQ(cache.GetViewport(), (GLStateCache::Rect { 0, 0, 640, 360 }));
}

TEST_F(GLStateCacheTest, AssumedStateCarriesWhatWasSetBeforeTheSurface)
{
    cache.AttachSurface(nullptr);
    EXPECT_FALSE(cache.IsSurfaceAttached());
    cache.SetBlendState(0x3737);
    cache.SetDepthMask(true);
    cache.SetActiveTextureUnit(2);
    cache.BindTexture(12);
    gl.Clear();

    FixedSurface surface(32, 16);
    cache.AttachSurface(&surface);
    const Calls calls = gl.Take();
    auto sent = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(sent("Enable(GL_BLEND)"));
    EXPECT_TRUE(sent("BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)"));
    EXPECT_TRUE(sent("DepthMask(GL_TRUE)"));
    EXPECT_TRUE(sent("Viewport(0, 0, 32, 16)"));
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], "ActiveTexture(GL_TEXTURE7)");
    EXPECT_EQ(calls.back(), "ActiveTexture(GL_TEXTURE2)");
    EXPECT_TRUE(sent("BindTexture(GL_TEXTURE_2D, 12)"));
}
