#pragma once

#include <EGL/egl.h>

#include <functional>
#include <string>

namespace Kest {

class MessageDialog;

// What the page hands over for its window surface: the native window of the
// display's platform, or none, and the drawable size in pixels (the size of
// the surface made on a display without windows).
struct EglWindowTarget {
    EGLNativeWindowType window {};
    int width { 0 };
    int height { 0 };
};

// Owns the EGL display, the chosen configuration and the OpenGL ES context
// for the whole life of the program. The display is first the platform of
// the game window (when one was given), then Mesa's surfaceless platform,
// where the surface is an off-screen buffer. Every failure shows the graphics
// failure dialog (SUPPORT opens the support page and brings the dialog back,
// CLOSE ends the application); nothing throws but a missing target.
class EglGraphics {
public:
    // The EGL entry points, as a table so that tests can make each step fail.
    struct Functions {
        static const Functions& Real();

        __eglMustCastToProperFunctionPointerType (*GetProcAddress)(const char* name) { nullptr };
        EGLBoolean (*Initialize)(EGLDisplay display, EGLint* major, EGLint* minor) { nullptr };
        EGLBoolean (*ChooseConfig)(EGLDisplay display, const EGLint* attributes, EGLConfig* configs,
                                   EGLint size, EGLint* count) { nullptr };
        EGLBoolean (*BindAPI)(EGLenum api) { nullptr };
        EGLContext (*CreateContext)(EGLDisplay display, EGLConfig config, EGLContext share,
                                    const EGLint* attributes) { nullptr };
        EGLSurface (*CreateWindowSurface)(EGLDisplay display, EGLConfig config, EGLNativeWindowType window,
                                          const EGLint* attributes) { nullptr };
        EGLSurface (*CreatePbufferSurface)(EGLDisplay display, EGLConfig config, const EGLint* attributes) { nullptr };
        EGLBoolean (*MakeCurrent)(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context) { nullptr };
        EGLBoolean (*DestroyContext)(EGLDisplay display, EGLContext context) { nullptr };
        EGLBoolean (*DestroySurface)(EGLDisplay display, EGLSurface surface) { nullptr };
        EGLBoolean (*Terminate)(EGLDisplay display) { nullptr };
    };

    // The platform of the game window's display (an EGL_PLATFORM_* value and
    // its native display); platform 0 means there is no window system.
    struct NativeDisplay {
        EGLenum platform { 0 };
        void* display { nullptr };
    };

    // How the failure dialog reaches the player and what its buttons do.
    struct FailureUi {
        MessageDialog* dialog { nullptr };
        std::function<void(const std::string& address)> openAddress;
        std::function<void()> exitApplication;
    };

    static constexpr EGLenum SurfacelessPlatform = 0x31DD; // EGL_PLATFORM_SURFACELESS_MESA

    // Without a dialog the failure texts go to standard error.
    explicit EglGraphics(const Functions& egl = Functions::Real());
    ~EglGraphics();

    EglGraphics(const EglGraphics&) = delete;
    EglGraphics& operator=(const EglGraphics&) = delete;

    void SetNativeDisplay(const NativeDisplay& native) { m_native = native; }
    void SetFailureUi(FailureUi ui) { m_ui = std::move(ui); }
    // The page SUPPORT opens; empty opens nothing. Read from the environment
    // variable VESKER_SUPPORT_URL when the object is made.
    void SetSupportAddress(const std::string& address) { m_supportAddress = address; }
    const std::string& GetSupportAddress() const { return m_supportAddress; }

    // Display, configuration and context; false after a failure, with the
    // dialog showing. The context is not made current here.
    bool Initialize();
    // Destroys the context and terminates the display, if present.
    void Cleanup();
    // A window surface on the target (an off-screen one of the target's size,
    // times the render scale when given, on the surfaceless platform); null
    // after a failure, with the dialog showing. A null target is a
    // programming error and throws std::invalid_argument.
    EGLSurface CreateSurface(const EglWindowTarget* target, const float* renderScale = nullptr);
    // Binds the surface for drawing and reading, and the context, to the
    // calling thread.
    void MakeCurrent(EGLSurface surface);

    EGLDisplay GetDisplay() const { return m_display; }
    EGLContext GetContext() const { return m_context; }
    EGLConfig GetConfig() const { return m_config; }
    // The platform of the display Initialize settled on.
    EGLenum GetPlatform() const { return m_platform; }
    // The client version of the context: 3 or 2, 0 without a context.
    int GetContextVersion() const { return m_contextVersion; }
    bool IsInitialising() const { return m_initialising; }

    // The dialog's title and content for a failure detail.
    static std::string FailureTitle();
    static std::string FailureContent(const std::string& detail);

private:
    bool Fail(const char* detail);
    void ShowGraphicsFailure(const std::string& detail);
    void ShowFailureDialog(const std::string& title, const std::string& content);

    const Functions* m_egl { nullptr };
    EGLDisplay m_display { EGL_NO_DISPLAY };
    EGLContext m_context { EGL_NO_CONTEXT };
    EGLConfig m_config { nullptr };
    bool m_initialising { true };
    NativeDisplay m_native;
    EGLenum m_platform { 0 };
    int m_contextVersion { 0 };
    FailureUi m_ui;
    std::string m_supportAddress;
};

}
