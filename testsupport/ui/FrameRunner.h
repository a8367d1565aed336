#pragma once

#include "engine/ui/ButtonListener.h"
#include "testsupport/media/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kest {
class Widget;
class WidgetManager;
}

namespace Kest::Testing {

class FakeTimeSystem;
class ManualClock;

// One step of an input script (FrameRunner::Play). Coordinates are logical
// screen pixels, as the widget tree sees them.
struct ScriptStep {
    enum class Action { Frame, PointerDown, PointerMove, PointerUp, PointerLeave, Wheel, KeyDown, KeyUp, Char };

    Action action { Action::Frame };
    float x { 0.0f };
    float y { 0.0f };
    // The pointer button, key code or character code.
    int code { 1 };
    // Frame: the time step in seconds; Wheel: the delta.
    float value { 0.0f };

    static ScriptStep Frame(float dt = 1.0f / 60.0f) { return { Action::Frame, 0, 0, 0, dt }; }
    static ScriptStep Down(float x, float y, int button = 1) { return { Action::PointerDown, x, y, button, 0 }; }
    static ScriptStep Move(float x, float y) { return { Action::PointerMove, x, y, 0, 0 }; }
    static ScriptStep Up(float x, float y, int button = 1) { return { Action::PointerUp, x, y, button, 0 }; }
    static ScriptStep Leave() { return { Action::PointerLeave, 0, 0, 0, 0 }; }
    static ScriptStep Wheel(float delta) { return { Action::Wheel, 0, 0, 0, delta }; }
    static ScriptStep KeyDown(int key) { return { Action::KeyDown, 0, 0, key, 0 }; }
    static ScriptStep KeyUp(int key) { return { Action::KeyUp, 0, 0, key, 0 }; }
    static ScriptStep Char(int code) { return { Action::Char, 0, 0, code, 0 }; }
};

// A step and the events it must log, in order (nothing: it must log none).
struct ScriptLine {
    ScriptStep step;
    std::vector<std::string> expected;
};

// The widget tree run headless: the engine's WidgetManager, with no window
// and no GL, drawing into a RecordingCanvas.
//
//     FrameRunner runner({ .width = 320, .height = 240, .touchMode = true });
//     auto* button = new Button(7, &recorder);   // the tree owns its widgets
//     runner.GetManager().AddChild(button);
//     runner.PointerDown(10, 10);
//     runner.RunFrame();
//     EXPECT_EQ(runner.GetRecording().OfKind(CanvasCall::Kind::Quad).size(), 1u);
//
// RunFrame advances the injected clock by the time step, updates the tree
// (pointer tracking, deferred deletion, then the widgets) and draws it; the
// recording then holds that frame's drawing alone. Input goes through the
// manager's input subscription as the application's would: in mouse mode as
// mouse events (hover follows a move at the next press, release or frame), in
// touch mode as touch 0 (the button is ignored: a touch is button 1).
// Positions are truncated toward zero, as the application does.
//
// Events: whatever the test's doubles write with Note (ButtonEventRecorder
// does for buttons); Play runs a script and checks them step by step.
class FrameRunner {
public:
    struct Options {
        int32_t width { 800 };
        int32_t height { 600 };
        bool touchMode { false };
        // The clock RunFrame advances; when neither is given the runner owns
        // a ManualClock (the engine's millisecond clock) while it lives.
        ManualClock* clock { nullptr };
        FakeTimeSystem* timeSystem { nullptr };
    };

    FrameRunner();
    explicit FrameRunner(const Options& options);
    ~FrameRunner();
    FrameRunner(const FrameRunner&) = delete;
    FrameRunner& operator=(const FrameRunner&) = delete;

    WidgetManager& GetManager() { return *m_manager; }
    RecordingCanvas& GetRecording() { return *m_recording; }

    // One frame: clocks, update, deferred deletion, draw.
    void RunFrame(float dt = 1.0f / 60.0f);
    void RunFrames(int count, float dt = 1.0f / 60.0f);
    // The milliseconds the runner's frames have moved the clock.
    int64_t GetElapsedMs() const { return m_elapsedMs; }

    void SetTouchMode(bool touchMode);
    bool IsTouchMode() const { return m_touchMode; }

    void PointerDown(float x, float y, int button = 1);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y, int button = 1);
    // The pointer left the window.
    void PointerLeave();
    void Wheel(float delta);
    void KeyDown(int key);
    void KeyUp(int key);
    // KeyDown, then KeyUp.
    void Key(int key);
    void Char(int code);
    void Perform(const ScriptStep& step);

    void Note(std::string event) { m_events.push_back(std::move(event)); }
    const std::vector<std::string>& GetEvents() const { return m_events; }
    // The events so far, forgotten here.
    std::vector<std::string> TakeEvents();

    // Performs each line's step and compares the events it logged with the
    // line's; the failure names the step.
    ::testing::AssertionResult Play(const std::vector<ScriptLine>& script);

private:
    class Host;

    Options m_options;
    bool m_touchMode { false };
    std::unique_ptr<ManualClock> m_ownClock;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<RecordingCanvas> m_recording;
    std::unique_ptr<WidgetManager> m_manager;
    std::vector<std::string> m_events;
    double m_elapsedSeconds { 0.0 };
    int64_t m_elapsedMs { 0 };
};

// A button listener that notes every event of a button in a runner's log, the
// id form then the button form: "press 7", "press button 7", "click 7",
// "click button 7", "release 7", "release button 7", "locked click 7",
// "locked click button 7". Layout-button forms read "... widget".
class ButtonEventRecorder : public ButtonListener {
public:
    explicit ButtonEventRecorder(FrameRunner& runner)
        : m_runner(runner)
    {
    }

    void OnClick(UIWidget* widget) override;
    void OnClick(ButtonBase* button) override;
    void OnClick(int buttonId) override;
    void OnLockedClick(UIWidget* widget) override;
    void OnLockedClick(ButtonBase* button) override;
    void OnLockedClick(int buttonId) override;
    void OnPress(UIWidget* widget) override;
    void OnPress(ButtonBase* button) override;
    void OnPress(int buttonId) override;
    void OnRelease(UIWidget* widget) override;
    void OnRelease(ButtonBase* button) override;
    void OnRelease(int buttonId) override;

private:
    void NoteButton(const char* what, ButtonBase* button);

    FrameRunner& m_runner;
};

}
