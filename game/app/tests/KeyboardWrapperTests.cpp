#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UITextEdit.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/TextEditRig.h"
#include "game/app/KeyboardWrapper.h"
#include "game/app/MyGameApp.h"
#include "platform/uwp/tests/KeyboardRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kest;
using Kest::Testing::EditRig;
using Kest::Testing::KeyboardRig;
using Kest::Testing::ParseJson;

namespace {

constexpr int Enter = 13;
constexpr int End = 35;
constexpr int Home = 36;

using U = StringT<char16_t>;

// Takes the test's input away from the application's wrapper before the
// input goes out of scope: the wrapper outlives it and would unsubscribe
// from a dead text box.
struct ScreenInput {
    ScreenInput(KeyboardWrapper& wrapper, KeyboardRig& keyboard) : wrapper(wrapper)
    {
        wrapper.SetScreenTextInput(&keyboard.keyboard, &keyboard.textBox);
    }
    ~ScreenInput() { wrapper.SetScreenTextInput(nullptr, nullptr); }

    KeyboardWrapper& wrapper;
};

// Text edits in the game application's tree, with its keyboard wrapper as
// their on-screen input.
class KeyboardWrapperEdit : public ::testing::Test {
protected:
    void TearDown() override { UIServices::Reset(); }

    MyGameApp app;
};

}

TEST_F(KeyboardWrapperEdit, TheOnScreenKeyboardFollowsTheEdit)
{
    KeyboardRig keyboard;
    KeyboardWrapper& wrapper = *app.GetKeyboardWrapper();
    ScreenInput input(wrapper, keyboard);
    EditRig rig(*app.GetWidgetManager());
    rig.edit.SetText(U(u"hi"));
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "keyboard", "value": "numeric" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());

    rig.Focus();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_EQ(keyboard.textBox.GetInputScope(), TheVesker_WindowsStore::Win10VirtualKeyboard::InputScopeDigits);
    EXPECT_EQ(keyboard.textBox.GetText(), u"hi");
    EXPECT_EQ(wrapper.GetClient(), &rig.edit);
    EXPECT_TRUE(wrapper.HasListener(&rig.edit));

    // What the player types into the input becomes the edit's text.
    keyboard.textBox.OnTextInput(u"!");
    EXPECT_EQ(rig.edit.GetText(), U(u"hi!"));
    EXPECT_EQ(rig.changed, 1);
    // Typing in the game goes back to the input, caret moves as selections.
    // A new text leaves the caret where it was: it is moved to the end first.
    rig.edit.OnKeyDown(End);
    rig.Type(u"?");
    EXPECT_EQ(keyboard.textBox.GetText(), u"hi!?");
    rig.edit.OnKeyDown(Home);
    EXPECT_EQ(wrapper.GetSelectionStart(), 0);
    rig.edit.OnKeyDown(End);
    EXPECT_EQ(wrapper.GetSelectionEnd(), 4);

    // Enter on the input finishes the edit and hides the keyboard.
    keyboard.textBox.OnKey(Enter, false);
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Idle);
    EXPECT_FALSE(rig.edit.IsFocused());
    EXPECT_FALSE(keyboard.Shown());
    EXPECT_FALSE(wrapper.HasListener(&rig.edit));
}

TEST_F(KeyboardWrapperEdit, OnScreenProposalsAreCheckedBeforeTheyAreTaken)
{
    KeyboardRig keyboard;
    ScreenInput input(*app.GetKeyboardWrapper(), keyboard);
    EditRig rig(*app.GetWidgetManager());
    rig.edit.SetMaxLength(3);
    std::vector<bool> verdicts;
    rig.edit.onTextChanging = [&](UITextEdit&, const U&, bool& reject) { verdicts.push_back(reject); };
    rig.Focus();

    keyboard.textBox.OnTextInput(u"abc");
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    keyboard.textBox.OnTextInput(u"d"); // four characters: refused, the input gets the kept text back
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    EXPECT_EQ(keyboard.textBox.GetText(), u"abc");
    EXPECT_EQ(verdicts, (std::vector<bool> { false, true }));
    Testing::ExpectLaterProposalsMeetTheRuleAndNeedFocus(rig);
}

TEST_F(KeyboardWrapperEdit, WithoutAWrapperInputTheSoftKeyboardIsUsed)
{
    KeyboardRig keyboard; // the wrapper has no input: the process-wide keyboard serves
    EditRig rig(*app.GetWidgetManager());
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "keyboard", "value": "numeric" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_EQ(keyboard.textBox.GetInputScope(), TheVesker_WindowsStore::Win10VirtualKeyboard::InputScopeDigits);
    rig.edit.OnFocusLost();
    EXPECT_FALSE(keyboard.Shown());
}

TEST_F(KeyboardWrapperEdit, SetTextLaysOutAtOnceAndIsQuietForTheSameText)
{
    KeyboardRig keyboard;
    KeyboardWrapper& wrapper = *app.GetKeyboardWrapper();
    ScreenInput input(wrapper, keyboard);
    EditRig rig(*app.GetWidgetManager());
    rig.Focus();
    rig.edit.SetText(U(u"abc"));
    EXPECT_FALSE(rig.edit.IsLayoutDirty());
    EXPECT_EQ(rig.edit.GetGlyphLines().size(), 1u);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 3);
    EXPECT_EQ(keyboard.textBox.GetText(), u"abc");
    EXPECT_EQ(rig.changed, 0);

    rig.edit.SetCaretIndex(1);
    rig.edit.SetText(U(u"abc"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 1);
    EXPECT_EQ(wrapper.GetSelectionStart(), 1);
    EXPECT_EQ(keyboard.textBox.GetText(), u"abc");
}
