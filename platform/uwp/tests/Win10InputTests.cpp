#include "platform/uwp/Win10Input.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/IndependentInputSource.h"
#include "platform/linux/PlatformTextBox.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Window.h"
#include "ShellTestApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using namespace TheVesker_WindowsStore;
using Lines = std::vector<std::string>;

namespace {

PointerPoint Mouse(float x, float y, bool left = false, bool right = false, bool middle = false)
{
    PointerPoint p;
    p.x = x;
    p.y = y;
    p.deviceType = PointerDeviceType::Mouse;
    p.pointerId = 1;
    p.isLeftButtonPressed = left;
    p.isRightButtonPressed = right;
    p.isMiddleButtonPressed = middle;
    return p;
}

PointerPoint Touch(uint32_t id, float x, float y)
{
    PointerPoint p;
    p.x = x;
    p.y = y;
    p.deviceType = PointerDeviceType::Touch;
    p.pointerId = id;
    return p;
}

// An application with an input journal, an engine window of 1024 x 768
// pixels (scale 1) and an input object wired to them.
struct InputRig {
    InputRig()
    {
        window = new Win10Window();
        ComponentContainer<Object>::Instance().Add(window);
        window->SetSize(1024, 768);
        token = app.AddInputListener(&listener);
        input.SetWindow(window);
    }

    Testing::ShellTestApp app;
    Testing::InputJournal listener;
    TokenPtr<InputListener> token;
    Win10Window* window { nullptr };
    Win10Input input;
};

}

TEST(Win10Input, ClassifiesInputLanguages)
{
    struct Case { const char* tag; InputLanguageKind kind; };
    const Case cases[] = {
        { "ja", InputLanguageKind::Japanese },          { "ja-JP", InputLanguageKind::Other },
        { "ko", InputLanguageKind::Korean },            { "zh-Hans-CN", InputLanguageKind::ChineseSimplified },
        { "zh-Hant", InputLanguageKind::Other },        { "ZH-HANS", InputLanguageKind::Other },
        { "", InputLanguageKind::Other },               { "en-US", InputLanguageKind::Other },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyInputLanguage(c.tag), c.kind) << c.tag;
}

TEST(Win10Input, PointerButtonsPreferLeftThenRightThenMiddle)
{
    EXPECT_EQ(GetPointerButton(Mouse(0, 0, true, true, true)), 1);
    EXPECT_EQ(GetPointerButton(Mouse(0, 0, false, true, true)), 2);
    EXPECT_EQ(GetPointerButton(Mouse(0, 0, false, false, true)), 4);
    PointerPoint none = Mouse(0, 0);
    none.pointerId = 9;
    EXPECT_EQ(GetPointerButton(none), 9);
}

TEST(Win10Input, MouseRecordsArriveInOrderInLogicalUnits)
{
    InputRig rig;
    rig.input.SetDisplayScale(1.5f);
    rig.window->SetSize(1024, 1536); // scale 0.5
    rig.input.OnPointerEntered(Mouse(1, 1));
    rig.input.OnPointerPressed(Mouse(100, 200, false, true));
    rig.input.OnPointerMoved(Mouse(101.9f, 200, false, true));
    rig.input.OnPointerReleased(Mouse(102, 200));
    rig.input.OnPointerExited(Mouse(1, 1));
    EXPECT_TRUE(rig.listener.lines.empty()) << "nothing reaches the engine before the frame";
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "enter", "down 75 150 2", "move 76 150", "up 76 150 2", "leave" }));
    EXPECT_EQ(rig.input.GetLastPressedButton(), 2);
}

TEST(Win10Input, TouchIndicesAreSmallAndReused)
{
    InputRig rig;
    rig.input.OnPointerPressed(Touch(100, 10, 10));
    rig.input.OnPointerPressed(Touch(200, 20, 20));
    rig.input.OnPointerPressed(Touch(300, 30, 30));
    rig.input.OnPointerPressed(Touch(200, 21, 21)); // already down: ignored
    rig.input.OnPointerReleased(Touch(200, 22, 22));
    rig.input.OnPointerPressed(Touch(400, 40, 40)); // takes index 1 again
    rig.input.OnPointerMoved(Touch(999, 1, 1));     // not down: ignored
    rig.input.OnPointerEntered(Touch(400, 1, 1));   // a finger entering is nothing
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "touchbegin 0 10 10", "touchbegin 1 20 20", "touchbegin 2 30 30",
                                           "touchend 1 22 22", "touchbegin 1 40 40" }));
}

TEST(Win10Input, TheFirstTouchMoveAlwaysPassesAndRepeatsAreDropped)
{
    InputRig rig;
    rig.input.OnPointerPressed(Touch(5, 10, 10));
    rig.input.OnPointerMoved(Touch(5, 10, 10));
    rig.input.OnPointerMoved(Touch(5, 10.7f, 10.2f)); // the same integer position
    rig.input.OnPointerMoved(Touch(5, 12, 10));
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "touchbegin 0 10 10", "touchmove 0 10 10", "touchmove 0 12 10" }));
}

TEST(Win10Input, WheelDeltasAreWholeNotches)
{
    InputRig rig;
    for (int delta : { 120, -240, 60 }) {
        PointerPoint p = Mouse(0, 0);
        p.mouseWheelDelta = delta;
        rig.input.OnPointerWheelChanged(p);
    }
    PointerPoint horizontal = Mouse(0, 0);
    horizontal.mouseWheelDelta = 120;
    horizontal.isHorizontalMouseWheel = true;
    rig.input.OnPointerWheelChanged(horizontal);
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "wheel 1", "wheel -2", "wheel 0" }));
}

TEST(Win10Input, WithoutAWindowPointerRecordsAreDroppedButWheelsQueued)
{
    Win10Input input;
    input.OnPointerPressed(Mouse(1, 1, true));
    PointerPoint wheel = Mouse(0, 0);
    wheel.mouseWheelDelta = 120;
    input.OnPointerWheelChanged(wheel);
    EXPECT_EQ(input.GetQueuedCount(), 1u);
}

TEST(Win10Input, RecordsWaitForTheApplicationAndArriveInOrder)
{
    Win10Input input;
    input.OnWindowKeyDown(65);
    input.OnWindowCharacterReceived(97);
    input.DispatchEvents(); // no application: they stay
    EXPECT_EQ(input.GetQueuedCount(), 2u);
    Testing::ShellTestApp app;
    Testing::InputJournal listener;
    auto token = app.AddInputListener(&listener);
    input.OnWindowKeyUp(65);
    input.DispatchEvents();
    EXPECT_EQ(listener.lines, (Lines { "keydown 65", "char 97", "keyup 65" }));
    EXPECT_EQ(input.GetQueuedCount(), 0u);
}

TEST(Win10Input, KeysAndCharactersComeFromTheWindow)
{
    InputRig rig;
    CoreWindow::Options options;
    options.createWindow = false;
    CoreWindow window(options);
    rig.input.Initialize(&window, nullptr, nullptr);
    rig.input.SetWindow(rig.window);
    auto key = [&](Uint32 type, SDL_Keycode sym) {
        SDL_Event event {};
        event.type = type;
        event.key.keysym.sym = sym;
        window.HandleEvent(event);
    };
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'a';
    key(SDL_KEYDOWN, SDLK_a);
    window.HandleEvent(text);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE); // held down: another press
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_RETURN);
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "keydown 65", "char 97", "keyup 65", "keydown 8", "char 8", "keydown 8",
                                           "char 8", "keyup 8", "keydown 13", "char 13" }));
    rig.input.Dispose();
}

TEST(Win10Input, JapaneseTextReplacesOnlyItsOwnWaitingRecords)
{
    PlatformTextBox box;
    InputRig rig;
    rig.input.Initialize(nullptr, nullptr, &box);
    rig.input.SetWindow(rig.window);
    rig.input.OnInputLanguageChanged("ja");
    rig.input.OnTextCompositionStarted();

    // The letter k was handed on and reached the engine.
    box.SetText(u"k");
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.input.GetSentCount(), 1);
    rig.listener.lines.clear();

    // A mouse press arrives; then the composition turns k into か.
    rig.input.OnPointerPressed(Mouse(5, 5, true));
    box.SetText(u"\u304B");
    EXPECT_EQ(box.GetText(), u"\u304B") << "composing: the box keeps its text";
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "down 5 5 1", "keydown 8", "keyup 8", "char 12363" }));
    EXPECT_EQ(rig.input.GetSentCount(), 1);
}

TEST(Win10Input, JapaneseTextStillWaitingIsReplacedWithoutErasingAnything)
{
    PlatformTextBox box;
    InputRig rig;
    rig.input.Initialize(nullptr, nullptr, &box);
    rig.input.SetWindow(rig.window);
    rig.input.OnInputLanguageChanged("ja");
    rig.input.OnTextCompositionStarted();
    rig.input.OnWindowKeyDown(75);
    box.SetText(u"k");
    box.SetText(u"\u304B"); // before any frame: k never reached the engine
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "keydown 75", "char 12363" }));
}

TEST(Win10Input, CommittedJapaneseTextEmptiesTheBoxAndIsNeverErased)
{
    PlatformTextBox box;
    InputRig rig;
    rig.input.Initialize(nullptr, nullptr, &box);
    rig.input.SetWindow(rig.window);
    rig.input.OnInputLanguageChanged("ja");
    box.SetText(u"\u304B\u304D"); // no composition: committed at once
    EXPECT_TRUE(box.GetText().empty());
    EXPECT_EQ(rig.input.GetSentCount(), 0);
    box.SetText(u"\u304F");
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "char 12363", "char 12365", "char 12367" }));
}

TEST(Win10Input, SimplifiedChineseSkipsPinyinLetters)
{
    struct Case { std::u16string text; Lines records; bool emptied; };
    const Case cases[] = {
        { u"ni", {}, false },
        { u"\u4F60", { "char 20320" }, true },
        { u"ni\u4F60", { "char 20320" }, true },
        { u"n'i", {}, false },
    };
    for (const Case& c : cases) {
        PlatformTextBox box;
        InputRig rig;
        rig.input.Initialize(nullptr, nullptr, &box);
        rig.input.OnInputLanguageChanged("zh-Hans-CN");
        box.SetText(c.text);
        rig.input.DispatchEvents();
        EXPECT_EQ(rig.listener.lines, c.records);
        EXPECT_EQ(box.GetText().empty(), c.emptied);
        EXPECT_EQ(rig.input.GetSentCount(), 0);
    }
}

TEST(Win10Input, KoreanHandsTheWholeTextOnAgainAfterErasingIt)
{
    PlatformTextBox box;
    InputRig rig;
    rig.input.Initialize(nullptr, nullptr, &box);
    rig.input.OnInputLanguageChanged("ko");
    box.SetText(u"\u314E");
    box.SetText(u"\uD558");
    box.SetText(u"\uD55C");
    EXPECT_EQ(box.GetText(), u"\uD55C");
    EXPECT_EQ(rig.input.GetSentCount(), 1);
    rig.input.OnTextCompositionEnded();
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines,
              (Lines { "char 12622", "keydown 8", "keyup 8", "char 54616", "keydown 8", "keyup 8", "char 54620",
                       "keydown 8", "keyup 8", "char 54620" }));
}

TEST(Win10Input, ChangingTheLanguageResetsTheCountAndKoreanEmptiesTheBox)
{
    PlatformTextBox box;
    InputRig rig;
    rig.input.Initialize(nullptr, nullptr, &box);
    rig.input.OnInputLanguageChanged("ko");
    box.SetText(u"\uD55C");
    EXPECT_EQ(rig.input.GetSentCount(), 1);
    rig.input.OnInputLanguageChanged("en-US");
    EXPECT_EQ(rig.input.GetSentCount(), 0);
    EXPECT_EQ(box.GetText(), u"\uD55C");
    rig.input.OnInputLanguageChanged("ko");
    EXPECT_TRUE(box.GetText().empty());
    // An IME language ignores the window's characters.
    rig.input.OnWindowCharacterReceived(97);
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "char 54620" }));
}

TEST(Win10Input, PointerEventsTravelThroughThePointerThread)
{
    InputRig rig;
    CoreWindow::Options options;
    options.createWindow = false;
    CoreWindow window(options);
    rig.input.Initialize(&window, nullptr, nullptr);
    rig.input.SetWindow(rig.window);
    ASSERT_TRUE(rig.input.WaitForPointerSource(5000));
    EXPECT_EQ(rig.input.GetPointerSource()->GetPointerCursor(), Win10Input::AppCursorId);
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 30;
    event.button.y = 40;
    window.HandleEvent(event);
    for (int i = 0; i < 5000 && rig.input.GetQueuedCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rig.input.DispatchEvents();
    EXPECT_EQ(rig.listener.lines, (Lines { "down 30 40 1" }));
    rig.input.Dispose();
}

TEST(Win10Input, DisposeStopsThePointerThreadBeforeFreeingTheQueue)
{
    // Readings keep arriving from another thread while the input object is
    // disposed; the sanitizer sees any handler that runs on freed state.
    InputRig rig;
    CoreWindow::Options options;
    options.createWindow = false;
    CoreWindow window(options);
    auto input = std::make_unique<Win10Input>();
    input->Initialize(&window, nullptr, nullptr);
    input->SetWindow(rig.window);
    ASSERT_TRUE(input->WaitForPointerSource(5000));
    std::weak_ptr<IndependentInputSource> source = input->GetPointerSource();
    std::atomic<bool> stop { false };
    std::thread feeder([&] {
        PointerPoint p = Mouse(1, 1);
        while (!stop.load()) {
            if (auto s = source.lock())
                s->Post(IndependentInputSource::Kind::Moved, p);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    input->Dispose();
    EXPECT_TRUE(input->IsDisposed());
    EXPECT_EQ(input->GetQueuedCount(), 0u);
    EXPECT_EQ(input->GetPointerSource(), nullptr);
    input.reset();
    stop.store(true);
    feeder.join();
    EXPECT_TRUE(source.expired() || source.lock()->IsQuitRequested());
}
