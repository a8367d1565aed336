#include "engine/render/EglContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace Kest {

namespace {

// One display for the whole program, never terminated: terminating unloads
// Mesa's driver, after which a leak checker can no longer tell the driver's
// own allocations from the program's.
EGLDisplay SharedDisplay(std::string& error)
{
    static std::string failure;
    static const EGLDisplay display = [] {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            failure = "EGL_MESA_platform_surfaceless is not offered";
            return EGL_NO_DISPLAY;
        }
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            failure = "eglGetPlatformDisplayEXT is missing";
            return EGL_NO_DISPLAY;
        }
        EGLDisplay made = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr)) {
            char text[96];
            std::snprintf(text, sizeof(text), "no surfaceless EGL display (EGL error 0x%04X)",
                          static_cast<unsigned>(eglGetError()));
            failure = text;
            return EGL_NO_DISPLAY;
        }
        return made;
    }();
    error = failure;
    return display;
}

}

EglContext::EglContext(int width, int height)
{
    m_display = SharedDisplay(m_error);
    if (m_display == EGL_NO_DISPLAY)
        return;
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16, EGL_STENCIL_SIZE, 8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        Fail("eglChooseConfig");
        return;
    }
    const EGLint surfaceAttributes[] = { EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE };
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttributes);
    if (m_surface == EGL_NO_SURFACE) {
        Fail("eglCreatePbufferSurface");
        return;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Fail("eglBindAPI");
        return;
    }
    const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    EGLContext context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Fail("eglCreateContext");
        return;
    }
    if (!eglMakeCurrent(m_display, m_surface, m_surface, context)) {
        eglDestroyContext(m_display, context);
        Fail("eglMakeCurrent");
        return;
    }
    m_context = context;
}

EglContext::~EglContext()
{
    if (m_display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
}

bool EglContext::MakeCurrent()
{
    return IsValid() && eglMakeCurrent(m_display, m_surface, m_surface, m_context);
}

bool EglContext::Fail(const char* step)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%s failed (EGL error 0x%04X)", step, static_cast<unsigned>(eglGetError()));
    m_error = text;
    return false;
}

}
