// The headless frame runner against the real widget manager and buttons.

#include "engine/core/Clock.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"
#include "testsupport/media/RecordingCanvas.h"
#include "testsupport/ui/FrameRunner.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kest;
using Kest::Testing::ButtonEventRecorder;
using Kest::Testing::CanvasCall;
using Kest::Testing::FrameRunner;
using Kest::Testing::ScriptLine;
using Kest::Testing::ScriptStep;

namespace {

// A button that also notes when the pointer enters and leaves it.
class HoverButton : public Button {
public:
    HoverButton(int id, ButtonListener* listener, FrameRunner& runner)
        : Button(id, listener)
        , m_runner(runner)
    {
    }

    void OnPointerEnter() override
    {
        m_runner.Note("enter " + std::to_string(GetId()));
        Button::OnPointerEnter();
    }
    void OnPointerLeave() override
    {
        m_runner.Note("leave " + std::to_string(GetId()));
        Button::OnPointerLeave();
    }

private:
    FrameRunner& m_runner;
};

// Fills its rectangle and notes what reaches it.
class Tile : public Widget {
public:
    Tile(FrameRunner& runner, std::string name, Color color)
        : m_runner(runner)
        , m_name(std::move(name))
        , m_color(color)
    {
    }
    ~Tile() override { m_runner.Note(m_name + " deleted"); }

    void OnDraw(Canvas& canvas) override { canvas.FillRect(m_color, { 0, 0, GetWidth(), GetHeight() }); }
    void OnWheel(float delta) override { m_runner.Note(m_name + " wheel " + std::to_string(static_cast<int>(delta))); }
    void OnKeyDown(int key) override { m_runner.Note(m_name + " key " + std::to_string(key)); }
    void OnChar(int code) override { m_runner.Note(m_name + " char " + std::to_string(code)); }

private:
    FrameRunner& m_runner;
    std::string m_name;
    Color m_color;
};

HoverButton* AddButton(FrameRunner& runner, ButtonListener& listener)
{
    auto* button = new HoverButton(7, &listener, runner);
    button->SetRect(10, 10, 100, 40);
    runner.GetManager().AddChild(button);
    return button;
}

}

TEST(FrameRunner, PressDragAndReleaseGiveTheButtonEventsInOrder)
{
    FrameRunner runner;
    ButtonEventRecorder recorder(runner);
    AddButton(runner, recorder);
    EXPECT_TRUE(runner.Play({
        // Hover follows a move at the next frame.
        { ScriptStep::Move(20, 20), {} },
        { ScriptStep::Frame(), { "enter 7" } },
        { ScriptStep::Down(20, 20), { "press 7", "press button 7" } },
        // Dragging inside the button changes nothing.
        { ScriptStep::Move(90, 30), {} },
        { ScriptStep::Frame(), {} },
        { ScriptStep::Up(90, 30), { "click 7", "click button 7", "release 7", "release button 7" } },
        // Pressed again and dragged off: the leave releases without a click.
        { ScriptStep::Down(90, 30), { "press 7", "press button 7" } },
        { ScriptStep::Move(300, 300), {} },
        { ScriptStep::Frame(), { "leave 7", "release 7", "release button 7" } },
        { ScriptStep::Up(300, 300), {} },
        // A secondary button does nothing.
        { ScriptStep::Move(20, 20), {} },
        { ScriptStep::Down(20, 20, 2), { "enter 7" } },
        { ScriptStep::Up(20, 20, 2), {} },
    }));
    EXPECT_FALSE(runner.GetManager().IsTouchMode());
}

TEST(FrameRunner, TouchModeHoversOnlyFromPressToRelease)
{
    FrameRunner runner({ .touchMode = true });
    ButtonEventRecorder recorder(runner);
    HoverButton* button = AddButton(runner, recorder);
    EXPECT_TRUE(runner.Play({
        { ScriptStep::Frame(), {} },
        { ScriptStep::Down(20, 20), { "enter 7", "press 7", "press button 7" } },
        { ScriptStep::Frame(), {} },
        { ScriptStep::Up(20, 20),
          { "click 7", "click button 7", "release 7", "release button 7", "leave 7" } },
        { ScriptStep::Frame(), {} },
    }));
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(runner.GetManager().GetHovered(), nullptr);

    // In mouse mode the hover stays after the release. (The pointer must
    // move: the touch left it at (20, 20) already.)
    runner.SetTouchMode(false);
    runner.PointerMove(21, 21);
    runner.RunFrame();
    runner.PointerDown(21, 21);
    runner.PointerUp(21, 21);
    EXPECT_TRUE(button->IsHovered());
}

TEST(FrameRunner, AFailingScriptNamesTheStep)
{
    FrameRunner runner;
    ButtonEventRecorder recorder(runner);
    AddButton(runner, recorder);
    const ::testing::AssertionResult result = runner.Play({
        { ScriptStep::Move(20, 20), {} },
        { ScriptStep::Frame(), { "enter 8" } },
    });
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("step 2 (frame"), std::string::npos) << message;
    EXPECT_NE(message.find("logged [enter 7]"), std::string::npos) << message;
}

TEST(FrameRunner, AFrameMovesTheClockUpdatesDeletesAndDraws)
{
    FrameRunner runner({ .width = 320, .height = 240 });
    auto* background = new Tile(runner, "background", Color(0, 0, 255, 255));
    background->SetRect(0, 0, 320, 240);
    auto* doomed = new Tile(runner, "doomed", Color(255, 0, 0, 255));
    doomed->SetRect(10, 20, 30, 40);
    runner.GetManager().AddChild(background);
    runner.GetManager().AddChild(doomed);

    const int64_t start = GetMonotonicMs();
    runner.RunFrame(0.25f);
    EXPECT_EQ(GetMonotonicMs() - start, 250);
    EXPECT_EQ(runner.GetElapsedMs(), 250);
    EXPECT_TRUE(runner.GetRecording().Matches("quad tex=- src=0,0,320,240 dst=0,0,320,240 color=#0000ffff\n"
                                              "quad tex=- src=0,0,30,40 dst=10,20,30,40 color=#ff0000ff\n"));

    // Scheduled deletion leaves the tree at once and dies at the next frame's update.
    WidgetDeletionManager::ScheduleDelete(doomed);
    EXPECT_TRUE(runner.TakeEvents().empty());
    runner.RunFrame();
    EXPECT_EQ(runner.TakeEvents(), (std::vector<std::string> { "doomed deleted" }));
    EXPECT_EQ(runner.GetRecording().OfKind(CanvasCall::Kind::Quad).size(), 1u);

    // Sixty frames of a sixtieth make a second, without drift.
    const int64_t before = runner.GetElapsedMs();
    runner.RunFrames(60);
    EXPECT_EQ(runner.GetElapsedMs() - before, 1000);
}

TEST(FrameRunner, WheelKeysAndCharactersReachTheirWidgets)
{
    FrameRunner runner;
    auto* tile = new Tile(runner, "tile", Color(0, 255, 0, 255));
    tile->SetRect(0, 0, 50, 50);
    tile->SetFocusable(true);
    runner.GetManager().AddChild(tile);
    EXPECT_TRUE(runner.Play({
        // Keys go to the focused widget only: none yet.
        { ScriptStep::KeyDown(13), {} },
        // The wheel goes to the hovered widget while nothing has the focus.
        { ScriptStep::Move(5, 5), {} },
        { ScriptStep::Frame(), {} },
        { ScriptStep::Wheel(2), { "tile wheel 2" } },
        { ScriptStep::Down(5, 5), {} },
        { ScriptStep::Up(5, 5), {} },
        { ScriptStep::KeyDown(13), { "tile key 13" } },
        { ScriptStep::Char('x'), { "tile char 120" } },
        { ScriptStep::Leave(), {} },
    }));
    EXPECT_EQ(runner.GetManager().GetHovered(), nullptr);
}
