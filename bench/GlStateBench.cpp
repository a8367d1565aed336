// Cost of the GL state cache's setters when the requested state is already
// set, which is the common case inside a frame. The cache calls a counting
// table instead of a driver, so the counter shows how many GL calls got
// through (it must stay 0) and the time is the cache's own.
#include "engine/render/GLStateCache.h"

#include <benchmark/benchmark.h>

namespace {

long long g_glCalls = 0;

template <typename... Args>
void GL_APIENTRY Count(Args...) { ++g_glCalls; }

Kest::GLFunctions CountingTable()
{
    Kest::GLFunctions gl;
    gl.ActiveTexture = Count<GLenum>;
    gl.BindBuffer = Count<GLenum, GLuint>;
    gl.BindFramebuffer = Count<GLenum, GLuint>;
    gl.BindTexture = Count<GLenum, GLuint>;
    gl.BlendEquationSeparate = Count<GLenum, GLenum>;
    gl.BlendFuncSeparate = Count<GLenum, GLenum, GLenum, GLenum>;
    gl.ClearColor = Count<GLfloat, GLfloat, GLfloat, GLfloat>;
    gl.ClearDepthf = Count<GLfloat>;
    gl.ClearStencil = Count<GLint>;
    gl.DeleteBuffers = Count<GLsizei, const GLuint*>;
    gl.DeleteFramebuffers = Count<GLsizei, const GLuint*>;
    gl.DeleteProgram = Count<GLuint>;
    gl.DeleteTextures = Count<GLsizei, const GLuint*>;
    gl.DepthFunc = Count<GLenum>;
    gl.DepthMask = Count<GLboolean>;
    gl.Disable = Count<GLenum>;
    gl.DisableVertexAttribArray = Count<GLuint>;
    gl.Enable = Count<GLenum>;
    gl.EnableVertexAttribArray = Count<GLuint>;
    gl.FrontFace = Count<GLenum>;
    gl.PixelStorei = Count<GLenum, GLint>;
    gl.Scissor = Count<GLint, GLint, GLsizei, GLsizei>;
    gl.StencilFuncSeparate = Count<GLenum, GLenum, GLint, GLuint>;
    gl.StencilMaskSeparate = Count<GLenum, GLuint>;
    gl.StencilOpSeparate = Count<GLenum, GLenum, GLenum, GLenum>;
    gl.UseProgram = Count<GLuint>;
    gl.VertexAttribPointer = Count<GLuint, GLint, GLenum, GLboolean, GLsizei, const void*>;
    gl.Viewport = Count<GLint, GLint, GLsizei, GLsizei>;
    return gl;
}

const Kest::GLFunctions& Table()
{
    static const Kest::GLFunctions table = CountingTable();
    return table;
}

// Runs `setters` once to reach the state, then measures repeating it.
// `calls` is how many setter calls one pass makes.
template <typename Setters>
void RepeatState(benchmark::State& state, int calls, Setters setters)
{
    Kest::GLStateCache cache(Table());
    setters(cache);
    g_glCalls = 0;
    for (auto _ : state) {
        setters(cache);
        benchmark::ClobberMemory();
    }
    state.counters["gl_calls"] = static_cast<double>(g_glCalls);
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * calls,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RepeatedBlendState(benchmark::State& state)
{
    RepeatState(state, 1, [](Kest::GLStateCache& cache) { cache.SetBlendState(0x3737); });
}
BENCHMARK(BM_RepeatedBlendState);

void BM_RepeatedBindings(benchmark::State& state)
{
    RepeatState(state, 5, [](Kest::GLStateCache& cache) {
        cache.UseProgram(3);
        cache.SetActiveTextureUnit(1);
        cache.BindTexture(7);
        cache.BindArrayBuffer(4);
        cache.BindElementArrayBuffer(5);
    });
}
BENCHMARK(BM_RepeatedBindings);

// What a 2D batch sets before each draw when nothing changed.
void BM_RepeatedBatchState(benchmark::State& state)
{
    RepeatState(state, 12, [](Kest::GLStateCache& cache) {
        cache.SetBlendState(0x3737);
        cache.SetDepthTestEnabled(false);
        cache.SetDepthMask(false);
        cache.SetCullFaceEnabled(false);
        cache.SetScissorTestEnabled(true);
        cache.SetScissor({ 0, 0, 1920, 1080 });
        cache.SetViewport({ 0, 0, 1920, 1080 });
        cache.SetStencilTestEnabled(false);
        cache.SetStencilFunc(GL_FRONT_AND_BACK, { GL_ALWAYS, 0, 0xFF });
        cache.UseProgram(3);
        cache.BindTexture(7);
        cache.BindArrayBuffer(4);
    });
}
BENCHMARK(BM_RepeatedBatchState);

// A draw with three attributes in the same layout as the last draw.
void BM_RepeatedAttributes(benchmark::State& state)
{
    const Kest::GLStateCache::AttributeFormat position { 3, GL_FLOAT, false, 24, nullptr };
    const Kest::GLStateCache::AttributeFormat color { 4, GL_UNSIGNED_BYTE, true, 24, reinterpret_cast<const void*>(12) };
    const Kest::GLStateCache::AttributeFormat texcoord { 2, GL_FLOAT, false, 24, reinterpret_cast<const void*>(16) };
    RepeatState(state, 5, [&](Kest::GLStateCache& cache) {
        cache.BeginDraw();
        cache.SetVertexAttribute(0, position);
        cache.SetVertexAttribute(1, color);
        cache.SetVertexAttribute(2, texcoord);
        cache.ApplyVertexAttributes();
    });
}
BENCHMARK(BM_RepeatedAttributes);

}
