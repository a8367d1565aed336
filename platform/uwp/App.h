#pragma once

#include "platform/linux/Application.h"
#include "platform/uwp/EglGraphics.h"

#include <cstdint>
#include <memory>

namespace Kest {
class SdlMessageDialog;
}

namespace TheVesker_WindowsStore {

class OpenGLESPage;
class Win10Dispatcher;

// The program's application object. It starts crash reporting when it is
// made; at launch or activation it brings up EGL, creates the page, makes it
// the window's content and shows the window. A later activation only hands
// its address on.
class App : public Kest::Application {
public:
    App();
    ~App() override;

    // The launch sequence shared by launch and activation; false when the
    // graphics could not start (the failure dialog decides what follows).
    bool ShowMainPage(const Kest::ActivationArgs& args);
    // A protocol activation's address goes to the launch-address handling.
    void InitializeArguments(const Kest::ActivationArgs& args);
    // Hides the status bar of a phone.
    void InitializeStatusBar();

    OpenGLESPage* GetPage() const { return m_page.get(); }
    Kest::EglGraphics& GetGraphics() { return m_graphics; }

protected:
    void OnLaunched(const Kest::ActivationArgs& args) override;
    void OnActivated(const Kest::ActivationArgs& args) override;

private:
    std::unique_ptr<Win10Dispatcher> m_dispatcher;
    std::unique_ptr<OpenGLESPage> m_page;
    Kest::EglGraphics m_graphics;
    std::unique_ptr<Kest::SdlMessageDialog> m_failureDialog;
    int64_t m_unhandledToken { 0 };
};

}
