#include "platform/uwp/SoftKeyboard.h"

#include "platform/uwp/tests/KeyboardRig.h"

#include <gtest/gtest.h>

using namespace Kest;

TEST(SoftKeyboard, CallsDriveTheApplicationsKeyboard)
{
    Testing::KeyboardRig keyboard;
    SetSoftKeyboardNumeric(true);
    ShowSoftKeyboard();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_EQ(keyboard.textBox.GetInputScope(), 28);
    SetSoftKeyboardNumeric(false);
    HideSoftKeyboard();
    EXPECT_FALSE(keyboard.Shown());
    ShowSoftKeyboard();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_EQ(keyboard.textBox.GetInputScope(), 0);

    // Without the application's keyboard the calls do nothing.
    keyboard.keyboard.Dispose();
    HideSoftKeyboard();
    SetSoftKeyboardNumeric(true);
    EXPECT_TRUE(keyboard.Shown());
}
