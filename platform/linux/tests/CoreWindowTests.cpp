// The window's translation of SDL events, driven with synthetic events on a
// window object that has no SDL window behind it.
#include "platform/linux/CoreWindow.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/linux/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Kest;

namespace {

CoreWindow::Options Detached(int width = 1000, int height = 500)
{
    CoreWindow::Options options;
    options.createWindow = false;
    options.width = width;
    options.height = height;
    return options;
}

SDL_Event Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Text(Uint32 type, const char* utf8)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_TEXTINPUT)
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    else
        std::strncpy(event.edit.text, utf8, sizeof(event.edit.text) - 1);
    return event;
}

// Records what the window raises as one line per event.
struct Journal {
    explicit Journal(CoreWindow& window)
    {
        window.KeyDown.Add([this](int key) { lines.push_back("down " + std::to_string(key)); });
        window.KeyUp.Add([this](int key) { lines.push_back("up " + std::to_string(key)); });
        window.CharacterReceived.Add([this](uint32_t code) { lines.push_back("char " + std::to_string(code)); });
    }
    std::vector<std::string> lines;
};

}

TEST(VirtualKeys, TranslatesSdlKeysToVirtualKeyCodes)
{
    size_t count = 0;
    VirtualKeys::Table(count);
    EXPECT_EQ(count, 85u);
    struct Case { SDL_Keycode sdl; int32_t vk; };
    const Case cases[] = {
        { SDLK_a, 65 },          { SDLK_z, 90 },         { SDLK_0, 48 },      { SDLK_9, 57 },
        { SDLK_BACKSPACE, 8 },   { SDLK_TAB, 9 },        { SDLK_RETURN, 13 }, { SDLK_KP_ENTER, 13 },
        { SDLK_ESCAPE, 27 },     { SDLK_SPACE, 32 },     { SDLK_LEFT, 37 },   { SDLK_DELETE, 46 },
        { SDLK_LSHIFT, 16 },     { SDLK_RSHIFT, 16 },    { SDLK_RCTRL, 17 },  { SDLK_F1, 112 },
        { SDLK_F12, 123 },       { SDLK_KP_5, 101 },     { SDLK_MINUS, 189 }, { SDLK_QUOTE, 222 },
        { SDLK_AUDIOMUTE, 0 },   // no code: the key is not reported
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeys::FromSdlKey(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

TEST(CoreWindow, TypingALetterGivesPressCharacterRelease)
{
    CoreWindow window(Detached());
    Journal journal(window);
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    window.HandleEvent(Text(SDL_TEXTINPUT, "a"));
    window.HandleEvent(Key(SDL_KEYUP, SDLK_a));
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "down 65", "char 97", "up 65" }));
}

TEST(CoreWindow, ControlKeysAlsoReportTheirCharacter)
{
    CoreWindow window(Detached());
    Journal journal(window);
    for (SDL_Keycode key : { SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE, SDLK_LEFT })
        window.HandleEvent(Key(SDL_KEYDOWN, key));
    window.HandleEvent(Key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "down 8", "char 8", "down 9", "char 9", "down 13", "char 13",
                                                         "down 27", "char 27", "down 37", "up 13" }));
}

TEST(CoreWindow, TextArrivesAsUtf16Units)
{
    CoreWindow window(Detached());
    Journal journal(window);
    window.HandleEvent(Text(SDL_TEXTINPUT, "\xC3\xA9\xE3\x81\x8B\xF0\x9F\x98\x80")); // é か 😀
    EXPECT_EQ(journal.lines, (std::vector<std::string> { "char 233", "char 12363", "char 55357", "char 56832" }));
}

TEST(CoreWindow, ComposedTextGoesToTheFocusedTextBoxOnly)
{
    CoreWindow window(Detached());
    PlatformTextBox box;
    window.SetTextTarget(&box);
    std::vector<std::string> events;
    box.TextChanged.Add([&](PlatformTextBox& b) { events.push_back("changed " + std::to_string(b.GetText().size())); });
    box.TextCompositionStarted.Add([&](PlatformTextBox&) { events.push_back("started"); });
    box.TextCompositionEnded.Add([&](PlatformTextBox&) { events.push_back("ended"); });

    window.HandleEvent(Text(SDL_TEXTEDITING, "k"));
    EXPECT_TRUE(events.empty()) << "the box has no focus";

    ASSERT_TRUE(box.Focus(UiElement::FocusState::Programmatic));
    window.HandleEvent(Text(SDL_TEXTEDITING, "k"));
    window.HandleEvent(Text(SDL_TEXTEDITING, "\xE3\x81\x8B")); // か
    window.HandleEvent(Text(SDL_TEXTINPUT, "\xE3\x81\x8B"));
    EXPECT_EQ(box.GetText(), u"\u304B");
    EXPECT_EQ(events, (std::vector<std::string> { "started", "changed 1", "changed 1", "ended" }));

    // A cancelled composition brings back the committed text.
    events.clear();
    window.HandleEvent(Text(SDL_TEXTEDITING, "n"));
    window.HandleEvent(Text(SDL_TEXTEDITING, ""));
    EXPECT_EQ(box.GetText(), u"\u304B");
    EXPECT_EQ(events, (std::vector<std::string> { "started", "changed 2", "changed 1", "ended" }));
}

TEST(CoreWindow, PointerReadingsReachEverySourceMadeOnIt)
{
    CoreWindow window(Detached(1000, 500));
    auto source = window.CreateIndependentInputSource();
    std::vector<PointerPoint> pressed;
    std::vector<PointerPoint> moved;
    std::vector<PointerPoint> released;
    std::vector<PointerPoint> wheel;
    source->PointerPressed.Add([&](const PointerPoint& p) { pressed.push_back(p); });
    source->PointerMoved.Add([&](const PointerPoint& p) { moved.push_back(p); });
    source->PointerReleased.Add([&](const PointerPoint& p) { released.push_back(p); });
    source->PointerWheelChanged.Add([&](const PointerPoint& p) { wheel.push_back(p); });

    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 10;
    event.button.y = 20;
    window.HandleEvent(event);
    event.type = SDL_MOUSEBUTTONUP;
    window.HandleEvent(event);
    event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = -2;
    event.wheel.preciseY = -2.0f;
    event.wheel.preciseX = 1.0f;
    window.HandleEvent(event);
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 7;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    window.HandleEvent(event);
    event.type = SDL_FINGERMOTION;
    window.HandleEvent(event);
    // SDL's mouse copy of a touch is not a second pointer.
    event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.which = SDL_TOUCH_MOUSEID;
    window.HandleEvent(event);

    source->ProcessQueued();
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].deviceType, PointerDeviceType::Mouse);
    EXPECT_TRUE(pressed[0].isRightButtonPressed);
    EXPECT_FLOAT_EQ(pressed[0].x, 10.0f);
    EXPECT_FLOAT_EQ(pressed[0].y, 20.0f);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_FALSE(released[0].isRightButtonPressed);
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_EQ(wheel[0].mouseWheelDelta, -240);
    EXPECT_FALSE(wheel[0].isHorizontalMouseWheel);
    EXPECT_EQ(wheel[1].mouseWheelDelta, 120);
    EXPECT_TRUE(wheel[1].isHorizontalMouseWheel);
    EXPECT_EQ(pressed[1].deviceType, PointerDeviceType::Touch);
    EXPECT_EQ(pressed[1].pointerId, 7u);
    EXPECT_FLOAT_EQ(pressed[1].x, 500.0f);
    EXPECT_FLOAT_EQ(pressed[1].y, 125.0f);
    ASSERT_EQ(moved.size(), 1u);
}

TEST(CoreWindow, RaisesSizeVisibilityActivationAndClose)
{
    CoreWindow window(Detached(1000, 500));
    std::vector<std::string> lines;
    window.SizeChanged.Add([&](int w, int h) { lines.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); });
    window.VisibilityChanged.Add([&](bool v) { lines.push_back(v ? "shown" : "hidden"); });
    window.Activated.Add([&](bool deactivated) { lines.push_back(deactivated ? "deactivated" : "activated"); });
    window.Closed.Add([&] { lines.push_back("closed"); });
    auto windowEvent = [&](Uint8 kind, int a = 0, int b = 0) {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.data1 = a;
        event.window.data2 = b;
        window.HandleEvent(event);
    };
    window.Activate();
    windowEvent(SDL_WINDOWEVENT_SHOWN); // already visible: nothing new
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(lines, (std::vector<std::string> { "shown", "size 800x600", "deactivated", "hidden", "shown",
                                                 "activated", "closed" }));
    EXPECT_EQ(window.GetWidth(), 800);
    EXPECT_EQ(CoreWindow::GetForCurrentThread(), &window);
}
