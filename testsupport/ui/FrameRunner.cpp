#include "testsupport/ui/FrameRunner.h"

#include "engine/core/AutoListenerList.h"
#include "engine/core/ComponentContainer.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ButtonBase.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/WidgetManagerHost.h"
#include "testsupport/FakeTimeSystem.h"
#include "testsupport/ManualClock.h"

#include <cmath>

namespace Kest::Testing {

// The application as the widget manager sees it: an input fan-out, no
// letterbox, logical pixels one to one, no software cursor.
class FrameRunner::Host : public WidgetManagerHost {
public:
    explicit Host(int pixelWidth)
        : m_pixelWidth(pixelWidth)
    {
    }

    TokenPtr<InputListener> AddInputListener(InputListener* listener) override
    {
        return m_listeners.AddListener(listener);
    }
    int GetLeftMargin() const override { return 0; }
    int GetTopMargin() const override { return 0; }
    float GetScaleX() const override { return 1.0f; }
    float GetScaleY() const override { return 1.0f; }
    Widget* GetCursorWidget() const override { return nullptr; }
    const RectF& GetCursorSourceRect() const override { return m_cursorRect; }
    const PointI& GetCursorHotSpot() const override { return m_hotSpot; }
    int GetPixelWidth() const override { return m_pixelWidth; }

    template<class F>
    void Dispatch(F&& call)
    {
        m_listeners.Notify(call);
    }

private:
    AutoListenerList<InputListener> m_listeners;
    RectF m_cursorRect;
    PointI m_hotSpot;
    int m_pixelWidth { 0 };
};

namespace {

// The application truncates its float coordinates toward zero.
int Truncated(float value)
{
    return static_cast<int>(value);
}

}

FrameRunner::FrameRunner()
    : FrameRunner(Options {})
{
}

FrameRunner::FrameRunner(const Options& options)
    : m_options(options)
    , m_touchMode(options.touchMode)
{
    if (!m_options.clock && !m_options.timeSystem)
        m_ownClock = std::make_unique<ManualClock>();
    m_host = std::make_unique<Host>(options.width);
    m_recording = std::make_unique<RecordingCanvas>(options.width, options.height);

    // The manager makes its canvas from the registered device and technique
    // factory; they are the recording ones only while it is constructed.
    auto& services = ComponentContainer<Object>::Instance();
    services.Add(static_cast<Object*>(&m_recording->GetDevice()));
    services.Add(static_cast<Object*>(&m_recording->GetFactory()));
    m_manager = std::make_unique<WidgetManager>(m_host.get());
    services.Withdraw(&m_recording->GetFactory());
    services.Withdraw(&m_recording->GetDevice());

    Canvas* canvas = m_manager->GetCanvas();
    if (!canvas || canvas->GetDevice() != &m_recording->GetDevice())
        ADD_FAILURE() << "another render device is registered; the widget manager does not draw into the recording";
    if (canvas)
        canvas->SetScreenSize(options.width, options.height);
    m_recording->Observe(canvas);
    m_manager->SetTouchMode(m_touchMode);
    m_manager->SetSize(options.width, options.height);
    WidgetManager::SetCurrent(m_manager.get());
}

FrameRunner::~FrameRunner()
{
    // The tree first: its canvas draws on the recording device.
    m_recording->Observe(nullptr);
    m_manager.reset();
    m_recording.reset();
}

void FrameRunner::RunFrame(float dt)
{
    m_elapsedSeconds += static_cast<double>(dt);
    // Whole milliseconds as the clock counts them, without drift over many frames.
    const auto total = static_cast<int64_t>(std::llround(m_elapsedSeconds * 1000.0));
    const int64_t step = total - m_elapsedMs;
    m_elapsedMs = total;
    if (m_options.timeSystem)
        m_options.timeSystem->Advance(step);
    else if (m_options.clock)
        m_options.clock->Advance(step);
    else
        m_ownClock->Advance(step);

    if (!m_manager->AreUpdatesSuspended())
        m_manager->Update(dt);
    m_recording->Clear();
    m_manager->Render();
}

void FrameRunner::RunFrames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        RunFrame(dt);
}

void FrameRunner::SetTouchMode(bool touchMode)
{
    m_touchMode = touchMode;
    m_manager->SetTouchMode(touchMode);
}

void FrameRunner::PointerDown(float x, float y, int button)
{
    const int ix = Truncated(x);
    const int iy = Truncated(y);
    if (m_touchMode)
        m_host->Dispatch([=](InputListener& listener) { listener.OnTouchBegin(0, ix, iy); });
    else
        m_host->Dispatch([=](InputListener& listener) { listener.OnMouseDown(ix, iy, button); });
}

void FrameRunner::PointerMove(float x, float y)
{
    const int ix = Truncated(x);
    const int iy = Truncated(y);
    if (m_touchMode)
        m_host->Dispatch([=](InputListener& listener) { listener.OnTouchMove(0, ix, iy); });
    else
        m_host->Dispatch([=](InputListener& listener) { listener.OnMouseMove(ix, iy); });
}

void FrameRunner::PointerUp(float x, float y, int button)
{
    const int ix = Truncated(x);
    const int iy = Truncated(y);
    if (m_touchMode)
        m_host->Dispatch([=](InputListener& listener) { listener.OnTouchEnd(0, ix, iy); });
    else
        m_host->Dispatch([=](InputListener& listener) { listener.OnMouseUp(ix, iy, button); });
}

void FrameRunner::PointerLeave()
{
    m_host->Dispatch([](InputListener& listener) { listener.OnMouseLeave(); });
}

void FrameRunner::Wheel(float delta)
{
    // The manager takes fractional wheel steps; the input interface whole notches.
    m_manager->OnWheel(delta);
}

void FrameRunner::KeyDown(int key)
{
    m_host->Dispatch([=](InputListener& listener) { listener.OnKeyDown(key); });
}

void FrameRunner::KeyUp(int key)
{
    m_host->Dispatch([=](InputListener& listener) { listener.OnKeyUp(key); });
}

void FrameRunner::Key(int key)
{
    KeyDown(key);
    KeyUp(key);
}

void FrameRunner::Char(int code)
{
    m_host->Dispatch([=](InputListener& listener) { listener.OnChar(code); });
}

void FrameRunner::Perform(const ScriptStep& step)
{
    switch (step.action) {
    case ScriptStep::Action::Frame:
        RunFrame(step.value);
        break;
    case ScriptStep::Action::PointerDown:
        PointerDown(step.x, step.y, step.code);
        break;
    case ScriptStep::Action::PointerMove:
        PointerMove(step.x, step.y);
        break;
    case ScriptStep::Action::PointerUp:
        PointerUp(step.x, step.y, step.code);
        break;
    case ScriptStep::Action::PointerLeave:
        PointerLeave();
        break;
    case ScriptStep::Action::Wheel:
        Wheel(step.value);
        break;
    case ScriptStep::Action::KeyDown:
        KeyDown(step.code);
        break;
    case ScriptStep::Action::KeyUp:
        KeyUp(step.code);
        break;
    case ScriptStep::Action::Char:
        Char(step.code);
        break;
    }
}

std::vector<std::string> FrameRunner::TakeEvents()
{
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

::testing::AssertionResult FrameRunner::Play(const std::vector<ScriptLine>& script)
{
    static const char* const names[] = { "frame", "down", "move", "up", "leave", "wheel", "key down", "key up", "char" };
    TakeEvents();
    for (size_t i = 0; i < script.size(); ++i) {
        const ScriptLine& line = script[i];
        Perform(line.step);
        const std::vector<std::string> events = TakeEvents();
        if (events != line.expected) {
            auto failure = ::testing::AssertionFailure();
            failure << "step " << i + 1 << " (" << names[static_cast<int>(line.step.action)] << " " << line.step.x
                    << "," << line.step.y << ") logged [";
            for (size_t e = 0; e < events.size(); ++e)
                failure << (e ? ", " : "") << events[e];
            failure << "], expected [";
            for (size_t e = 0; e < line.expected.size(); ++e)
                failure << (e ? ", " : "") << line.expected[e];
            return failure << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

void ButtonEventRecorder::NoteButton(const char* what, ButtonBase* button)
{
    m_runner.Note(std::string(what) + " button " + (button ? std::to_string(button->GetId()) : std::string("null")));
}

void ButtonEventRecorder::OnClick(UIWidget*)
{
    m_runner.Note("click widget");
}

void ButtonEventRecorder::OnClick(ButtonBase* button)
{
    NoteButton("click", button);
}

void ButtonEventRecorder::OnClick(int buttonId)
{
    m_runner.Note("click " + std::to_string(buttonId));
}

void ButtonEventRecorder::OnLockedClick(UIWidget*)
{
    m_runner.Note("locked click widget");
}

void ButtonEventRecorder::OnLockedClick(ButtonBase* button)
{
    NoteButton("locked click", button);
}

void ButtonEventRecorder::OnLockedClick(int buttonId)
{
    m_runner.Note("locked click " + std::to_string(buttonId));
}

void ButtonEventRecorder::OnPress(UIWidget*)
{
    m_runner.Note("press widget");
}

void ButtonEventRecorder::OnPress(ButtonBase* button)
{
    NoteButton("press", button);
}

void ButtonEventRecorder::OnPress(int buttonId)
{
    m_runner.Note("press " + std::to_string(buttonId));
}

void ButtonEventRecorder::OnRelease(UIWidget*)
{
    m_runner.Note("release widget");
}

void ButtonEventRecorder::OnRelease(ButtonBase* button)
{
    NoteButton("release", button);
}

void ButtonEventRecorder::OnRelease(int buttonId)
{
    m_runner.Note("release " + std::to_string(buttonId));
}

}
