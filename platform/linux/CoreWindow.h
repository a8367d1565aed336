#pragma once

#include "platform/linux/IndependentInputSource.h"
#include "platform/linux/PlatformEvent.h"
#include "platform/linux/UiDispatcher.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Kest {

class PlatformTextBox;

// The game's one top-level window over SDL, with the UI thread's dispatcher.
// It turns SDL's events into the window's own: size, visibility, activation,
// keys (as virtual-key codes), characters (UTF-16 units), text for the
// focused text box, and pointer readings for the pointer input sources made
// on it. It also carries the view's title and full-screen state.
class CoreWindow {
public:
    struct Options {
        std::string title { "TheVesker" };
        int width { 1280 };
        int height { 720 };
        // Without an SDL window the object still translates the events it is
        // handed (tests), with the size given here.
        bool createWindow { true };
    };

    // Creates the window hidden (Activate shows it) and makes it the current
    // window. SDL's video subsystem must be initialised when createWindow is set.
    explicit CoreWindow(const Options& options);
    ~CoreWindow();
    CoreWindow(const CoreWindow&) = delete;
    CoreWindow& operator=(const CoreWindow&) = delete;

    // The window of the UI thread, or null.
    static CoreWindow* GetForCurrentThread();

    bool IsValid() const { return m_window != nullptr || !m_options.createWindow; }
    SDL_Window* GetSdlWindow() const { return m_window; }
    UiDispatcher& GetDispatcher() { return m_dispatcher; }

    // Shows the window, in full screen when that is the preferred launch mode.
    void Activate();
    bool IsVisible() const { return m_visible; }

    // The window's size in view pixels, and physical pixels per view pixel.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetRawPixelsPerViewPixel() const;

    void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return m_title; }
    bool IsFullScreenMode() const;
    bool TryEnterFullScreenMode();
    void ExitFullScreenMode();

    // Reads every waiting SDL event and handles it.
    void PumpEvents();
    // Handles one event (tests hand synthetic ones).
    void HandleEvent(const SDL_Event& event);

    // A source that receives this window's pointer readings from now on; any thread.
    std::shared_ptr<IndependentInputSource> CreateIndependentInputSource();
    // The text box that typed text and compositions go to while it has the focus.
    void SetTextTarget(PlatformTextBox* textBox) { m_textTarget = textBox; }

    PlatformEvent<int, int> SizeChanged;
    PlatformEvent<bool> VisibilityChanged;
    // True when the window lost the activation.
    PlatformEvent<bool> Activated;
    PlatformEvent<int> KeyDown;
    PlatformEvent<int> KeyUp;
    PlatformEvent<uint32_t> CharacterReceived;
    PlatformEvent<> Closed;
    // The system suspends or resumes the whole application.
    PlatformEvent<> Suspending;
    PlatformEvent<> Resuming;

private:
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool released);
    void HandleText(const char* utf8);
    void HandleComposition(const char* utf8);
    void PostPointer(IndependentInputSource::Kind kind, const PointerPoint& point);
    PointerPoint MousePoint(float x, float y, uint32_t buttons) const;
    void SetVisible(bool visible);
    PlatformTextBox* FocusedTextTarget() const;

    Options m_options;
    SDL_Window* m_window { nullptr };
    UiDispatcher m_dispatcher;
    std::string m_title;
    int m_width { 0 };
    int m_height { 0 };
    bool m_visible { false };
    bool m_fullScreen { false };
    uint32_t m_mouseButtons { 0 };
    // Sources are made on the pointer thread and fed on the UI thread.
    std::mutex m_sourcesMutex;
    std::vector<std::weak_ptr<IndependentInputSource>> m_pointerSources;
    PlatformTextBox* m_textTarget { nullptr };
};

}
