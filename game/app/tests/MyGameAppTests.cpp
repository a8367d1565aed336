#include "engine/core/ComponentContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBoxBase.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/WidgetManager.h"
#include "game/app/KeyboardWrapper.h"
#include "game/app/MyGameApp.h"
#include "platform/uwp/tests/KeyboardRig.h"

#include <gtest/gtest.h>

using namespace Kest;

TEST(MyGameApp, AnswersTheWidgetsHooksWhileItLives)
{
    UIServices::Reset();
    {
        MyGameApp app;
        const UIServices& services = UIServices::Get();
        EXPECT_TRUE(services.setCursor);
        EXPECT_TRUE(services.playSound);
        ASSERT_TRUE(services.screenTextInput);
        EXPECT_EQ(services.screenTextInput(), app.GetKeyboardWrapper());
        EXPECT_TRUE(services.showSoftKeyboard);
        EXPECT_TRUE(services.hideSoftKeyboard);
        EXPECT_TRUE(services.setSoftKeyboardNumeric);
        services.playSound(nullptr); // nothing to play, and no harm
    }
    const UIServices& services = UIServices::Get();
    EXPECT_FALSE(services.setCursor);
    EXPECT_FALSE(services.playSound);
    EXPECT_FALSE(services.screenTextInput);
    EXPECT_FALSE(services.showSoftKeyboard);
    EXPECT_FALSE(services.hideSoftKeyboard);
    EXPECT_FALSE(services.setSoftKeyboardNumeric);
}

TEST(MyGameApp, CursorShowsTheButtonKindWhileOverAnEnabledButton)
{
    {
        MyGameApp app;
        ASSERT_EQ(MyGameApp::Instance(), &app);
        Button button(1);
        button.OnPointerEnter();
        EXPECT_EQ(app.GetCursor(), MyGameApp::CursorButton);
        button.OnPointerLeave();
        EXPECT_EQ(app.GetCursor(), MyGameApp::CursorDefault);
        button.SetLocked(true);
        button.OnPointerEnter();
        EXPECT_EQ(app.GetCursor(), MyGameApp::CursorDefault);
    }
    ComponentContainer<Object>::Instance().Clear();
}

TEST(MyGameApp, TextBoxesInTouchModeDriveThePlatformsKeyboard)
{
    MyGameApp app;
    Testing::KeyboardRig keyboard;
    WidgetManager& manager = *app.GetWidgetManager();
    manager.SetTouchMode(true);
    TextBoxBase box(0, nullptr);
    manager.AddChild(&box);
    box.RequestFocus();
    EXPECT_TRUE(keyboard.Shown());
    manager.PopFocus();
    EXPECT_FALSE(keyboard.Shown());
    manager.RemoveChild(&box);
}
