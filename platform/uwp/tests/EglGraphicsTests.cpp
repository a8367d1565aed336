#include "platform/uwp/EglGraphics.h"
#include "testsupport/platform/ScriptedMessageDialog.h"

#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Kest;

namespace {

// A scripted EGL: each step answers as the test says and is recorded.
struct FakeEgl {
    bool hasPlatformDisplay { true };
    bool nativeDisplay { true };
    bool nativeInitializes { true };
    bool surfacelessDisplay { true };
    bool surfacelessInitializes { true };
    EGLint configCount { 1 };
    std::set<EGLint> acceptedVersions { 2, 3 };
    bool surfaces { true };
    bool makeCurrent { true };
    std::vector<std::string> calls;
    std::vector<EGLint> surfaceTypes;
    std::vector<EGLint> pbufferSize;
};

FakeEgl g_egl;

EGLDisplay const NativeHandle = reinterpret_cast<EGLDisplay>(0x10);
EGLDisplay const SurfacelessHandle = reinterpret_cast<EGLDisplay>(0x20);
EGLContext const ContextHandle = reinterpret_cast<EGLContext>(0x30);
EGLSurface const SurfaceHandle = reinterpret_cast<EGLSurface>(0x40);

EGLDisplay GetPlatformDisplay(EGLenum platform, void*, const EGLint*)
{
    g_egl.calls.push_back(platform == EglGraphics::SurfacelessPlatform ? "display surfaceless" : "display native");
    if (platform == EglGraphics::SurfacelessPlatform)
        return g_egl.surfacelessDisplay ? SurfacelessHandle : EGL_NO_DISPLAY;
    return g_egl.nativeDisplay ? NativeHandle : EGL_NO_DISPLAY;
}

EglGraphics::Functions MakeFake()
{
    EglGraphics::Functions egl;
    egl.GetProcAddress = [](const char* name) -> __eglMustCastToProperFunctionPointerType {
        if (!g_egl.hasPlatformDisplay || std::string(name) != "eglGetPlatformDisplayEXT")
            return nullptr;
        return reinterpret_cast<__eglMustCastToProperFunctionPointerType>(&GetPlatformDisplay);
    };
    egl.Initialize = [](EGLDisplay display, EGLint*, EGLint*) -> EGLBoolean {
        g_egl.calls.push_back("initialize");
        return display == NativeHandle ? g_egl.nativeInitializes : g_egl.surfacelessInitializes;
    };
    egl.ChooseConfig = [](EGLDisplay, const EGLint* attributes, EGLConfig* configs, EGLint, EGLint* count) -> EGLBoolean {
        g_egl.calls.push_back("config");
        for (const EGLint* a = attributes; *a != EGL_NONE; a += 2) {
            if (a[0] == EGL_SURFACE_TYPE)
                g_egl.surfaceTypes.push_back(a[1]);
        }
        *count = g_egl.configCount;
        *configs = reinterpret_cast<EGLConfig>(0x50);
        return EGL_TRUE;
    };
    egl.BindAPI = [](EGLenum) -> EGLBoolean { return EGL_TRUE; };
    egl.CreateContext = [](EGLDisplay, EGLConfig, EGLContext, const EGLint* attributes) -> EGLContext {
        g_egl.calls.push_back("context " + std::to_string(attributes[1]));
        return g_egl.acceptedVersions.count(attributes[1]) ? ContextHandle : EGL_NO_CONTEXT;
    };
    egl.CreateWindowSurface = [](EGLDisplay, EGLConfig, EGLNativeWindowType, const EGLint*) -> EGLSurface {
        g_egl.calls.push_back("window surface");
        return g_egl.surfaces ? SurfaceHandle : EGL_NO_SURFACE;
    };
    egl.CreatePbufferSurface = [](EGLDisplay, EGLConfig, const EGLint* attributes) -> EGLSurface {
        g_egl.calls.push_back("pbuffer surface");
        g_egl.pbufferSize = { attributes[1], attributes[3] };
        return g_egl.surfaces ? SurfaceHandle : EGL_NO_SURFACE;
    };
    egl.MakeCurrent = [](EGLDisplay, EGLSurface, EGLSurface, EGLContext) -> EGLBoolean {
        g_egl.calls.push_back("make current");
        return g_egl.makeCurrent;
    };
    egl.DestroyContext = [](EGLDisplay, EGLContext) -> EGLBoolean {
        g_egl.calls.push_back("destroy context");
        return EGL_TRUE;
    };
    egl.DestroySurface = [](EGLDisplay, EGLSurface) -> EGLBoolean { return EGL_TRUE; };
    egl.Terminate = [](EGLDisplay) -> EGLBoolean {
        g_egl.calls.push_back("terminate");
        return EGL_TRUE;
    };
    return egl;
}

const EglGraphics::Functions& Fake()
{
    static const EglGraphics::Functions fake = MakeFake();
    return fake;
}

class EglGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_egl = FakeEgl {};
        m_graphics.SetFailureUi({ &m_dialog, [this](const std::string& address) { m_opened.push_back(address); },
                                  [this] { ++m_exits; } });
        m_graphics.SetNativeDisplay({ EGL_PLATFORM_X11_KHR, nullptr });
    }

    std::string Detail() const
    {
        if (m_dialog.Dialogs().empty())
            return "(no dialog)";
        return m_dialog.Dialogs().back().content;
    }

    Testing::ScriptedMessageDialog m_dialog;
    EglGraphics m_graphics { Fake() };
    std::vector<std::string> m_opened;
    int m_exits { 0 };
};

}

TEST_F(EglGraphicsTest, EveryInitialisationFailureShowsItsDetail)
{
    struct Case {
        const char* name;
        void (*script)(FakeEgl&);
        const char* detail;
    };
    const Case cases[] = {
        { "no entry point", [](FakeEgl& e) { e.hasPlatformDisplay = false; }, "Failed to get entry point for display." },
        { "no window display", [](FakeEgl& e) { e.nativeDisplay = false; },
          "Failed to get EGL display for D3D11 with FL 10.0" },
        { "no surfaceless display", [](FakeEgl& e) { e.nativeInitializes = false; e.surfacelessDisplay = false; },
          "Failed to get EGL display for D3D11 with FL 11.0 on WARP" },
        { "nothing initialises", [](FakeEgl& e) { e.nativeInitializes = false; e.surfacelessInitializes = false; },
          "Failed to initialize EGL." },
        { "no configuration", [](FakeEgl& e) { e.configCount = 0; }, "Failed to choose EGL configuration." },
        { "no context", [](FakeEgl& e) { e.acceptedVersions.clear(); }, "Failed to create EGL context." },
    };
    for (const Case& c : cases) {
        g_egl = FakeEgl {};
        c.script(g_egl);
        m_dialog.Clear();
        EglGraphics graphics(Fake());
        graphics.SetFailureUi({ &m_dialog, nullptr, nullptr });
        graphics.SetNativeDisplay({ EGL_PLATFORM_X11_KHR, nullptr });
        EXPECT_FALSE(graphics.Initialize()) << c.name;
        ASSERT_EQ(m_dialog.Dialogs().size(), 1u) << c.name;
        EXPECT_EQ(m_dialog.Dialogs()[0].title, "Failed to initialize D3D11");
        EXPECT_EQ(m_dialog.Dialogs()[0].content, EglGraphics::FailureContent(c.detail)) << c.name;
    }
}

TEST_F(EglGraphicsTest, TheDialogNamesTheStepAndSuggestsRemedies)
{
    EXPECT_EQ(EglGraphics::FailureContent("Failed to initialize EGL."),
              "Unable to set D3D11 hardware acceleration.\nFailed to initialize EGL.\n\nSuggested actions:\n"
              "* update the graphic card drivers\n* update DirectX\n* contact the support team");
    EXPECT_EQ(EglGraphics::FailureContent(""),
              "Unable to set D3D11 hardware acceleration.\n\nSuggested actions:\n"
              "* update the graphic card drivers\n* update DirectX\n* contact the support team");
}

TEST_F(EglGraphicsTest, SupportOpensThePageAndBringsTheDialogBackUntilClose)
{
    g_egl.configCount = 0;
    m_graphics.SetSupportAddress("https://support.invalid/faq");
    // The player presses SUPPORT twice; the dialog that comes back after each
    // is shown once the handler has returned, and the third stays open.
    m_dialog.Script({ "SUPPORT", "SUPPORT" });
    EXPECT_FALSE(m_graphics.Initialize());
    ASSERT_EQ(m_dialog.Dialogs().size(), 3u);
    const Testing::ScriptedMessageDialog::Dialog first = m_dialog.Dialogs()[0];
    EXPECT_EQ(first.Labels(), (std::vector<std::string> { "SUPPORT", "CLOSE" }));
    EXPECT_EQ(first.defaultIndex, 1) << "Enter closes";
    EXPECT_EQ(first.cancelIndex, 1) << "Escape closes";
    EXPECT_EQ(m_opened, (std::vector<std::string> { "https://support.invalid/faq", "https://support.invalid/faq" }));
    EXPECT_EQ(m_dialog.Dialogs()[2].content, first.content);
    EXPECT_EQ(m_dialog.Dialogs()[2].chosen, -1);
    EXPECT_EQ(m_exits, 0);

    // An empty address opens nothing; the dialog still comes back.
    m_graphics.SetSupportAddress("");
    m_dialog.Choose("SUPPORT");
    EXPECT_EQ(m_opened.size(), 2u);
    ASSERT_EQ(m_dialog.Dialogs().size(), 4u);
    m_dialog.Choose("CLOSE");
    EXPECT_EQ(m_exits, 1);
    EXPECT_EQ(m_dialog.Dialogs().size(), 4u);
}

TEST_F(EglGraphicsTest, FallsBackToSurfacelessAndToAVersion2Context)
{
    g_egl.nativeInitializes = false;
    g_egl.acceptedVersions = { 2 };
    ASSERT_TRUE(m_graphics.Initialize());
    EXPECT_TRUE(m_dialog.Dialogs().empty()) << "a version 2 context needs no message";
    EXPECT_EQ(g_egl.calls, (std::vector<std::string> { "display native", "initialize", "display surfaceless",
                                                        "initialize", "config", "context 3", "context 2" }));
    EXPECT_EQ(m_graphics.GetPlatform(), EglGraphics::SurfacelessPlatform);
    EXPECT_EQ(m_graphics.GetContextVersion(), 2);
    EXPECT_EQ(g_egl.surfaceTypes, (std::vector<EGLint> { EGL_PBUFFER_BIT }));

    // Off-screen, the surface is a buffer of the target's size times the scale.
    const EglWindowTarget target { {}, 100, 50 };
    const float scale = 2.0f;
    EXPECT_EQ(m_graphics.CreateSurface(&target, &scale), SurfaceHandle);
    EXPECT_EQ(g_egl.pbufferSize, (std::vector<EGLint> { 200, 100 }));
}

TEST_F(EglGraphicsTest, UsesTheWindowDisplayWhenItInitialises)
{
    ASSERT_TRUE(m_graphics.Initialize());
    EXPECT_EQ(m_graphics.GetPlatform(), static_cast<EGLenum>(EGL_PLATFORM_X11_KHR));
    EXPECT_EQ(m_graphics.GetContextVersion(), 3);
    EXPECT_EQ(g_egl.surfaceTypes, (std::vector<EGLint> { EGL_WINDOW_BIT }));
    const EglWindowTarget target { static_cast<EGLNativeWindowType>(7), 100, 50 };
    EXPECT_EQ(m_graphics.CreateSurface(&target), SurfaceHandle);
    EXPECT_EQ(g_egl.calls.back(), "window surface");
}

TEST_F(EglGraphicsTest, SurfaceFailuresCarryTheStartUpSuffixUntilTheFirstMakeCurrent)
{
    ASSERT_TRUE(m_graphics.Initialize());
    const EglWindowTarget target { {}, 10, 10 };
    g_egl.surfaces = false;
    EXPECT_EQ(m_graphics.CreateSurface(&target), EGL_NO_SURFACE);
    EXPECT_EQ(Detail(), EglGraphics::FailureContent("Failed to create EGL surface on initialization"));
    g_egl.makeCurrent = false;
    m_graphics.MakeCurrent(SurfaceHandle);
    EXPECT_EQ(Detail(), EglGraphics::FailureContent("Failed to make EGLSurface current on initialization"));
    EXPECT_FALSE(m_graphics.IsInitialising());

    // After a lost device: clean up, start again, and the suffix is gone.
    m_graphics.Cleanup();
    ASSERT_TRUE(m_graphics.Initialize());
    EXPECT_EQ(m_graphics.CreateSurface(&target), EGL_NO_SURFACE);
    EXPECT_EQ(Detail(), EglGraphics::FailureContent("Failed to create EGL surface"));
    m_graphics.MakeCurrent(SurfaceHandle);
    EXPECT_EQ(Detail(), EglGraphics::FailureContent("Failed to make EGLSurface current"));
    EXPECT_EQ(m_dialog.Dialogs().size(), 4u);

    EXPECT_THROW(m_graphics.CreateSurface(nullptr), std::invalid_argument);
}

TEST_F(EglGraphicsTest, CleanupIsHarmlessWhenNothingIsThereAndWhenRepeated)
{
    m_graphics.Cleanup();
    EXPECT_TRUE(g_egl.calls.empty());
    ASSERT_TRUE(m_graphics.Initialize());
    g_egl.calls.clear();
    m_graphics.Cleanup();
    m_graphics.Cleanup();
    EXPECT_EQ(g_egl.calls, (std::vector<std::string> { "destroy context", "terminate" }));
    EXPECT_EQ(m_graphics.GetDisplay(), EGL_NO_DISPLAY);
    EXPECT_NE(m_graphics.GetConfig(), nullptr) << "the configuration is kept";
}

TEST(EglGraphicsOnMesa, MakesAContextOnTheSurfacelessPlatform)
{
    // Kept for the whole program: cleaning up terminates the display, which
    // unloads the driver and hides its own allocations from the leak checker.
    static EglGraphics* graphics = new EglGraphics();
    if (!graphics->Initialize())
        GTEST_SKIP() << "no surfaceless EGL here";
    EXPECT_EQ(graphics->GetPlatform(), EglGraphics::SurfacelessPlatform);
    EXPECT_GE(graphics->GetContextVersion(), 2);
    const EglWindowTarget target { {}, 16, 16 };
    EGLSurface surface = graphics->CreateSurface(&target);
    ASSERT_NE(surface, EGL_NO_SURFACE);
    graphics->MakeCurrent(surface);
    EXPECT_EQ(eglGetCurrentContext(), graphics->GetContext());
    eglMakeCurrent(graphics->GetDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(graphics->GetDisplay(), surface);
}
