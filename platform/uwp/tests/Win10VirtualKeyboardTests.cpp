#include "platform/uwp/Win10VirtualKeyboard.h"
#include "platform/linux/CoreWindow.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/uwp/InputPaneHelper.h"
#include "platform/uwp/Win10Window.h"
#include "platform/uwp/tests/KeyboardRig.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kest;
using namespace TheVesker_WindowsStore;
using Kest::Testing::KeyboardRig;

TEST(Win10VirtualKeyboard, OnTheDesktopTheKeyboardCoversNothing)
{
    KeyboardRig rig;
    EXPECT_EQ(Win10VirtualKeyboard::Current(), &rig.keyboard);
    const InputPane::Rect r = rig.keyboard.GetOccludedRect();
    EXPECT_EQ(r.width, 0.0f);
    EXPECT_EQ(r.height, 0.0f);
}

TEST(Win10VirtualKeyboard, TheCoveredAreaIsScaledToEnginePixels)
{
    KeyboardRig rig;
    rig.window.SetSize(1000, 384); // scale 2
    InputPane::ForCurrentView().ReportShowing({ 0, 500, 1000, 268 });
    InputPane::Rect r = rig.keyboard.GetOccludedRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 1000);
    EXPECT_FLOAT_EQ(r.width, 2000);
    EXPECT_FLOAT_EQ(r.height, 536);

    InputPane::ForCurrentView().ReportHiding();
    r = rig.keyboard.GetOccludedRect();
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.height, 0.0f);

    InputPane::ForCurrentView().ReportShowing({ 0, 10, 5, -20 });
    EXPECT_THROW(rig.keyboard.GetOccludedRect(), std::invalid_argument);
    InputPane::ForCurrentView().ReportHiding();
}

TEST(Win10VirtualKeyboard, ShowFocusesTheBoxWithTheScopeAndEnterHidesIt)
{
    KeyboardRig rig;
    rig.keyboard.SetKeyboardKind(1);
    rig.keyboard.Show();
    EXPECT_FALSE(rig.textBox.HasFocus()) << "the work runs later on the UI thread";
    rig.coreWindow.GetDispatcher().RunPending();
    EXPECT_TRUE(rig.textBox.HasFocus());
    EXPECT_TRUE(rig.textBox.IsVisible());
    EXPECT_EQ(rig.textBox.GetInputScope(), Win10VirtualKeyboard::InputScopeDigits);
    rig.keyboard.SetKeyboardKind(0);
    EXPECT_EQ(rig.textBox.GetInputScope(), Win10VirtualKeyboard::InputScopeDigits) << "applies at the next Show";

    rig.textBox.OnKey(13, false);
    rig.coreWindow.GetDispatcher().RunPending();
    EXPECT_FALSE(rig.textBox.IsVisible());
    EXPECT_FALSE(rig.textBox.HasFocus());
    EXPECT_TRUE(rig.focusTarget.HasFocus());
    EXPECT_FALSE(rig.focusTarget.IsVisible()) << "the focus target ends up collapsed";
}

TEST(Win10VirtualKeyboard, KeyUpRaisesTheWholeText)
{
    KeyboardRig rig;
    std::u16string seen;
    rig.keyboard.TextEntered.Add([&](const std::u16string& text) { seen = text; });
    rig.textBox.SetText(u"abc");
    rig.textBox.OnKey(67, true);
    EXPECT_EQ(seen, u"abc");
}

TEST(InputPaneHelper, TheFocusedElementsHandlerRunsWhenThePaneShows)
{
    InputPaneHelper helper;
    helper.SubscribeToInputPane(true);
    UiElement element;
    UiElement other;
    int calls = 0;
    helper.AddShowingHandler(&element, [&](UiElement* sender, const InputPane::Rect&) {
        EXPECT_EQ(sender, &element);
        ++calls;
    });
    EXPECT_THROW(helper.AddShowingHandler(&element, {}), std::invalid_argument);
    EXPECT_THROW(helper.RemoveShowingHandler(&other), std::invalid_argument);
    EXPECT_TRUE(helper.HasShowingHandler(&element));
    element.Focus(UiElement::FocusState::Programmatic);
    InputPane::ForCurrentView().ReportShowing({ 1, 2, 3, 4 });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(helper.GetFocusedElement(), nullptr);
    EXPECT_FLOAT_EQ(helper.GetOccludedRect().height, 4);
    InputPane::ForCurrentView().ReportHiding();
    EXPECT_FLOAT_EQ(helper.GetOccludedRect().height, 0);
    helper.RemoveShowingHandler(&element);
    EXPECT_FALSE(helper.HasShowingHandler(&element));
}
