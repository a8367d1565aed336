#include "platform/uwp/EglGraphics.h"

#include "platform/linux/MessageDialog.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Kest {

namespace {

using GetPlatformDisplayFunction = EGLDisplay (*)(EGLenum platform, void* nativeDisplay, const EGLint* attributes);

}

const EglGraphics::Functions& EglGraphics::Functions::Real()
{
    static const Functions real = [] {
        Functions egl;
        egl.GetProcAddress = eglGetProcAddress;
        egl.Initialize = eglInitialize;
        egl.ChooseConfig = eglChooseConfig;
        egl.BindAPI = eglBindAPI;
        egl.CreateContext = eglCreateContext;
        egl.CreateWindowSurface = eglCreateWindowSurface;
        egl.CreatePbufferSurface = eglCreatePbufferSurface;
        egl.MakeCurrent = eglMakeCurrent;
        egl.DestroyContext = eglDestroyContext;
        egl.DestroySurface = eglDestroySurface;
        egl.Terminate = eglTerminate;
        return egl;
    }();
    return real;
}

EglGraphics::EglGraphics(const Functions& egl)
    : m_egl(&egl)
{
    if (const char* address = std::getenv("VESKER_SUPPORT_URL"))
        m_supportAddress = address;
}

EglGraphics::~EglGraphics()
{
    Cleanup();
}

bool EglGraphics::Fail(const char* detail)
{
    ShowGraphicsFailure(detail);
    return false;
}

bool EglGraphics::Initialize()
{
    auto getPlatformDisplay = reinterpret_cast<GetPlatformDisplayFunction>(
        m_egl->GetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return Fail("Failed to get entry point for display.");

    // The window system's display first; when it cannot be initialised, or
    // there is no window system, the surfaceless platform, which draws
    // off-screen on any Mesa driver (software rendering included).
    bool initialised = false;
    if (m_native.platform != 0) {
        m_display = getPlatformDisplay(m_native.platform, m_native.display, nullptr);
        if (m_display == EGL_NO_DISPLAY)
            return Fail("Failed to get EGL display for D3D11 with FL 10.0");
        m_platform = m_native.platform;
        initialised = m_egl->Initialize(m_display, nullptr, nullptr) == EGL_TRUE;
    }
    if (!initialised) {
        m_display = getPlatformDisplay(SurfacelessPlatform, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_display == EGL_NO_DISPLAY)
            return Fail("Failed to get EGL display for D3D11 with FL 11.0 on WARP");
        m_platform = SurfacelessPlatform;
        if (m_egl->Initialize(m_display, nullptr, nullptr) != EGL_TRUE)
            return Fail("Failed to initialize EGL.");
    }

    // A surfaceless display has no window configurations, only off-screen ones.
    const EGLint surfaceType = m_platform == SurfacelessPlatform ? EGL_PBUFFER_BIT : EGL_WINDOW_BIT;
    const EGLint configAttributes[] = {
        EGL_RED_SIZE, 8,
        EGL_GREEN_SIZE, 8,
        EGL_BLUE_SIZE, 8,
        EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_STENCIL_SIZE, 8,
        EGL_SURFACE_TYPE, surfaceType,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_NONE,
    };
    EGLint count = 0;
    if (m_egl->ChooseConfig(m_display, configAttributes, &m_config, 1, &count) != EGL_TRUE || count == 0)
        return Fail("Failed to choose EGL configuration.");

    m_egl->BindAPI(EGL_OPENGL_ES_API);
    const EGLint version3[] = { EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE };
    const EGLint version2[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    m_context = m_egl->CreateContext(m_display, m_config, EGL_NO_CONTEXT, version3);
    m_contextVersion = 3;
    if (m_context == EGL_NO_CONTEXT) {
        m_context = m_egl->CreateContext(m_display, m_config, EGL_NO_CONTEXT, version2);
        m_contextVersion = 2;
    }
    if (m_context == EGL_NO_CONTEXT) {
        m_contextVersion = 0;
        return Fail("Failed to create EGL context.");
    }
    return true;
}

void EglGraphics::Cleanup()
{
    if (m_display == EGL_NO_DISPLAY)
        return;
    if (m_context != EGL_NO_CONTEXT) {
        m_egl->DestroyContext(m_display, m_context);
        m_context = EGL_NO_CONTEXT;
        m_contextVersion = 0;
    }
    m_egl->Terminate(m_display);
    m_display = EGL_NO_DISPLAY;
}

EGLSurface EglGraphics::CreateSurface(const EglWindowTarget* target, const float* renderScale)
{
    if (!target)
        throw std::invalid_argument("SwapChainPanel parameter is invalid");
    EGLSurface surface = EGL_NO_SURFACE;
    if (m_platform != SurfacelessPlatform && target->window) {
        const EGLint attributes[] = { EGL_NONE };
        surface = m_egl->CreateWindowSurface(m_display, m_config, target->window, attributes);
    } else {
        // Off-screen, the render scale sizes the buffer itself.
        const float scale = renderScale ? *renderScale : 1.0f;
        const EGLint attributes[] = {
            EGL_WIDTH, static_cast<EGLint>(static_cast<float>(target->width) * scale),
            EGL_HEIGHT, static_cast<EGLint>(static_cast<float>(target->height) * scale),
            EGL_NONE,
        };
        surface = m_egl->CreatePbufferSurface(m_display, m_config, attributes);
    }
    if (surface == EGL_NO_SURFACE) {
        std::string detail = "Failed to create EGL surface";
        if (m_initialising)
            detail += " on initialization";
        ShowGraphicsFailure(detail);
    }
    return surface;
}

void EglGraphics::MakeCurrent(EGLSurface surface)
{
    if (m_egl->MakeCurrent(m_display, surface, surface, m_context) != EGL_TRUE) {
        std::string detail = "Failed to make EGLSurface current";
        if (m_initialising)
            detail += " on initialization";
        ShowGraphicsFailure(detail);
    }
    // Only failures up to the first make-current belong to the start-up.
    m_initialising = false;
}

std::string EglGraphics::FailureTitle()
{
    return "Failed to initialize D3D11";
}

std::string EglGraphics::FailureContent(const std::string& detail)
{
    std::string content = "Unable to set D3D11 hardware acceleration.";
    if (!detail.empty()) {
        content += "\n";
        content += detail;
    }
    content += "\n\nSuggested actions:\n* update the graphic card drivers\n* update DirectX\n* contact the support team";
    return content;
}

void EglGraphics::ShowGraphicsFailure(const std::string& detail)
{
    ShowFailureDialog(FailureTitle(), FailureContent(detail));
}

void EglGraphics::ShowFailureDialog(const std::string& title, const std::string& content)
{
    if (!m_ui.dialog) {
        std::fprintf(stderr, "%s\n%s\n", title.c_str(), content.c_str());
        return;
    }
    // The handlers keep copies of the texts: SUPPORT shows the same dialog
    // again, so it stays until CLOSE is chosen.
    std::vector<MessageDialog::Command> commands;
    commands.push_back({ "SUPPORT", [this, title, content] {
                            if (!m_supportAddress.empty() && m_ui.openAddress)
                                m_ui.openAddress(m_supportAddress);
                            ShowFailureDialog(title, content);
                        } });
    commands.push_back({ "CLOSE", [this] {
                            if (m_ui.exitApplication)
                                m_ui.exitApplication();
                        } });
    m_ui.dialog->Show(title, content, std::move(commands), 1, 1);
}

}
