#include "engine/core/MetainfoSink.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/resources/Font.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UITextEdit.h"
#include "engine/ui/UITextEditSwitchingFocusObserver.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/ScreenKeyboardDoubles.h"
#include "engine/ui/tests/TextEditRig.h"
#include "engine/text/IsCharacterAllowed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::EditRig;
using Kest::Testing::ParseJson;
using Kest::Testing::ScreenTextInputDouble;
using Kest::Testing::SoftKeyboardRecorder;
using Kest::Testing::Utf8;

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;

using U = StringT<char16_t>;

// The edits live in the tree of the application's widget manager.
class TextEdit : public ::testing::Test {
protected:
    TextEdit()
    {
        UIServices::Reset();
        WidgetManager::SetCurrent(&manager);
    }
    ~TextEdit() override
    {
        WidgetManager::SetCurrent(nullptr);
        UIServices::Reset();
    }

    WidgetManager manager { nullptr };
};

}

TEST(CharsRule, VerdictsByRule)
{
    struct Case {
        const char* rule;
        const char16_t* dictionary;
        const char16_t* text;
        int index;
        char16_t c;
        bool accepted;
    };
    const Case cases[] = {
        { "includeOnly", u"0123456789", u"12", 2, u'7', true },
        { "includeOnly", u"0123456789", u"12", 2, u'x', false },
        { "includeOnly", u"", u"", 0, u'7', false }, // an empty dictionary accepts nothing
        { "exclude", u"<>", u"ab", 1, u'<', false },
        { "exclude", u"<>", u"ab", 1, u'c', true },
        { "exclude_spaces", u"#", u"ab", 1, u'#', false },
        { "exclude_spaces", u"#", u"", 0, u' ', false },     // leading space
        { "exclude_spaces", u"#", u"ab ", 3, u' ', false },  // after a space
        { "exclude_spaces", u"#", u"a b", 1, u' ', false },  // before a space
        { "exclude_spaces", u"#", u"ab", 2, u' ', true },
        { "exclude_spaces", u"#", u"a b", 0, u'x', true },
        { "exclude", u"", u"ab", 1, u'<', true },            // an empty dictionary excludes nothing
        { "exclude_spaces", u"", u"", 0, u' ', false },
        { "exclude_spaces", u"", u"a ", 2, u' ', false },
        { "exclude_spaces", u"", u"ab", 1, u' ', true },
        { "IncludeOnly", u"", u"", 0, u'7', true },           // rule names are case-sensitive
        { "whatever", u"x", u"", 0, u'x', true },
        { "", u"x", u"", 0, u'x', true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCharacterAllowed(U(c.text), c.index, c.c, StringT<char>(c.rule), U(c.dictionary)), c.accepted)
            << c.rule << " '" << Utf8(U(c.text)) << "' @" << c.index << " " << static_cast<char>(c.c);
}

TEST_F(TextEdit, TypingInsertsAtTheCaretOnlyWhileEditing)
{
    EditRig rig(manager);
    rig.Type(u"ab");
    EXPECT_TRUE(rig.edit.GetText().IsEmpty()) << "idle edits ignore characters";

    rig.Focus();
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Editing);
    EXPECT_EQ(rig.started, 1);
    rig.Type(u"acd");
    rig.edit.SetCaretIndex(1);
    rig.Type(u"b");
    EXPECT_EQ(rig.edit.GetText(), U(u"abcd"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 2);
    EXPECT_EQ(rig.changed, 4);
    EXPECT_FALSE(rig.edit.IsCaretHidden());

    // A handler that swallows a character stops it before any rule.
    rig.edit.onCharInput = [](UITextEdit&, char16_t c, bool& handled) { handled = c == u'x'; };
    rig.Type(u"xy");
    EXPECT_EQ(rig.edit.GetText(), U(u"abycd"));
    // No glyph, no character.
    rig.edit.OnChar(0x4E2D);
    EXPECT_EQ(rig.edit.GetText(), U(u"abycd"));
}

TEST_F(TextEdit, LengthAndLineLimits)
{
    EditRig rig(manager, 30.0f); // five characters a line
    rig.Focus();
    rig.edit.SetMaxLength(3);
    rig.Type(u"abcd");
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    EXPECT_EQ(rig.changed, 3);

    rig.edit.SetMaxLength(0);
    rig.Type(u" d");
    EXPECT_EQ(rig.edit.GetText(), U(u"abc d"));

    EditRig two(manager, 30.0f, 40.0f);
    const std::unique_ptr<JsonObject> twoLines = ParseJson(R"([ { "name": "maxLines", "value": 2 } ])");
    two.edit.ApplyCustomProperties(*twoLines->AsArray());
    two.Focus();
    two.Type(u"abc defgh ijklm"); // "ijklm" cannot all join the second line and a third is not allowed
    ASSERT_EQ(two.edit.GetLines().size(), 2u);
    EXPECT_LT(two.edit.GetText().Size(), 15);
    EXPECT_LT(two.edit.GetText().Find(u'm'), 0);

    EditRig none(manager);
    none.Focus();
    const std::unique_ptr<JsonObject> zero = ParseJson(R"([ { "name": "maxLines", "value": 0 } ])");
    none.edit.ApplyCustomProperties(*zero->AsArray());
    none.Type(u"a");
    EXPECT_TRUE(none.edit.GetText().IsEmpty()) << "maxLines 0 with wrapping takes nothing";
}

TEST_F(TextEdit, CharacterRulesWhileTyping)
{
    EditRig rig(manager);
    const std::unique_ptr<JsonObject> props = ParseJson(
        R"([ { "name": "charsRule", "value": "exclude_spaces" }, { "name": "charsDictionary", "value": "#" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u" a#b  ");
    EXPECT_EQ(rig.edit.GetText(), U(u"ab ")) << "leading space, dictionary character and second space refused";
    rig.edit.SetCaretIndex(1);
    rig.Type(u"  "); // between two letters a space is taken; the next one would follow it
    EXPECT_EQ(rig.edit.GetText(), U(u"a b "));
    rig.edit.SetCaretIndex(1);
    rig.Type(u" "); // before an existing space
    EXPECT_EQ(rig.edit.GetText(), U(u"a b "));

    // A rule with an empty dictionary still tests typed characters: "includeOnly" then takes nothing.
    EditRig open(manager);
    const std::unique_ptr<JsonObject> only = ParseJson(R"([ { "name": "charsRule", "value": "includeOnly" } ])");
    open.edit.ApplyCustomProperties(*only->AsArray());
    open.Focus();
    open.Type(u"xy");
    EXPECT_EQ(open.edit.GetText(), U(u""));
    EXPECT_EQ(open.changed, 0);
}

// Typing and on-screen proposals get one verdict from the rule, whatever the
// dictionary holds, with the manager driven by mouse or by touch.
TEST_F(TextEdit, TypedAndProposedCharactersMeetTheSameRule)
{
    struct Case {
        const char* rule;
        const char* dictionary;
        const char16_t* before; // passes the rule itself
        char16_t c;             // then offered at its end
        bool accepted;
    };
    const Case cases[] = {
        { "includeOnly", "ab", u"a", u'b', true },
        { "includeOnly", "ab", u"a", u'x', false },
        { "includeOnly", "", u"", u'x', false },
        { "includeOnly", "", u"", u' ', false },
        { "exclude", "#", u"a", u'#', false },
        { "exclude", "#", u"a", u'x', true },
        { "exclude", "", u"a", u'#', true },
        { "exclude", "", u"", u' ', true },
        { "exclude_spaces", "#", u"a", u'#', false },
        { "exclude_spaces", "#", u"", u' ', false },   // leading space
        { "exclude_spaces", "#", u"a ", u' ', false }, // beside a space
        { "exclude_spaces", "#", u"a", u' ', true },
        { "exclude_spaces", "", u"a", u'#', true },
        { "exclude_spaces", "", u"", u' ', false },
        { "exclude_spaces", "", u"a ", u' ', false },
        { "exclude_spaces", "", u"a", u' ', true },
        { "IncludeOnly", "ab", u"", u'x', true }, // the rule name is case-sensitive
        { "IncludeOnly", "", u"", u'x', true },
        { "whatever", "x", u"", u'x', true },
        { "", "x", u"", u'x', true },
        { "", "", u"", u'x', true },
    };
    for (bool touch : { false, true }) {
        manager.SetTouchMode(touch);
        for (const Case& c : cases) {
            const std::string props = std::string(R"([ { "name": "charsRule", "value": ")") + c.rule
                + R"(" }, { "name": "charsDictionary", "value": ")" + c.dictionary + R"(" } ])";
            const std::unique_ptr<JsonObject> json = ParseJson(props);
            U expected(c.before);
            if (c.accepted)
                expected.Append(c.c);
            const std::string label = std::string(c.rule) + " [" + c.dictionary + "] '" + Utf8(U(c.before)) + "' + '"
                + static_cast<char>(c.c) + (touch ? "' touch" : "' mouse");

            EditRig typed(manager);
            typed.edit.ApplyCustomProperties(*json->AsArray());
            typed.Focus();
            typed.Type(c.before);
            ASSERT_EQ(typed.edit.GetText(), U(c.before)) << label;
            const int changedBefore = typed.changed;
            typed.edit.OnChar(c.c);
            EXPECT_EQ(typed.edit.GetText(), expected) << "typed " << label;
            EXPECT_EQ(typed.changed - changedBefore, c.accepted ? 1 : 0) << "typed " << label;

            EditRig proposed(manager);
            proposed.edit.ApplyCustomProperties(*json->AsArray());
            std::vector<bool> verdicts;
            proposed.edit.onTextChanging = [&](UITextEdit&, const U&, bool& reject) { verdicts.push_back(reject); };
            proposed.Focus();
            U proposal(c.before);
            proposal.Append(c.c);
            bool reject = false;
            proposed.edit.OnTextChanging(StringT<char>(Utf8(proposal).c_str()), reject);
            EXPECT_EQ(reject, !c.accepted) << "proposed " << label;
            EXPECT_EQ(verdicts, std::vector<bool> { !c.accepted }) << "onTextChanging runs either way: " << label;
            EXPECT_EQ(proposed.edit.GetText(), c.accepted ? proposal : U()) << "proposed " << label;
        }
    }
}

// A limit of N takes exactly N characters, typed or proposed.
TEST_F(TextEdit, TakesExactlyItsLimit)
{
    constexpr int Typed = 6;
    struct Case {
        int maxLength;
        int kept;
    };
    const Case cases[] = {
        { Typed - 1, Typed - 1 },
        { Typed, Typed },
        { Typed + 1, Typed },
    };
    for (bool touch : { false, true }) {
        manager.SetTouchMode(touch);
        for (const Case& c : cases) {
            EditRig rig(manager, 200.0f);
            rig.edit.SetMaxLength(c.maxLength);
            rig.Focus();
            rig.Type(u"abcdef");
            EXPECT_EQ(Utf8(rig.edit.GetText()), std::string("abcdef").substr(0, static_cast<size_t>(c.kept)))
                << c.maxLength << (touch ? " touch" : " mouse");
            EXPECT_EQ(rig.changed, c.kept) << c.maxLength;

            // Past the limit nothing changes and nothing is reported.
            rig.edit.SetMaxLength(c.kept);
            rig.Type(u"z");
            EXPECT_EQ(rig.edit.GetText().Size(), c.kept) << c.maxLength;
            EXPECT_EQ(rig.changed, c.kept) << c.maxLength;

            bool reject = false;
            rig.edit.SetMaxLength(c.maxLength);
            rig.edit.OnTextChanging(StringT<char>("abcdef"), reject);
            EXPECT_EQ(reject, Typed > c.maxLength) << "a proposal of " << Typed << " under " << c.maxLength;
        }
    }
}

TEST_F(TextEdit, UpperCasingTouchesOnlyAsciiLetters)
{
    EditRig rig(manager);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "convertToUppercaseChars", "value": true } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u"a\u00E9z1");
    EXPECT_EQ(rig.edit.GetText(), U(u"A\u00E9Z1"));
}

TEST_F(TextEdit, EditingKeys)
{
    EditRig rig(manager);
    rig.Focus();
    rig.Type(u"abc");

    rig.edit.OnKeyDown(Delete); // at the end: nothing
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    rig.edit.OnKeyDown(Home);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 0);
    rig.edit.OnKeyDown(Backspace); // at the start: nothing
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    EXPECT_EQ(rig.changed, 3);

    rig.edit.OnKeyDown(Right);
    rig.edit.OnKeyDown(Delete);
    EXPECT_EQ(rig.edit.GetText(), U(u"ac"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 1);
    rig.Frame(); // End and Left walk the laid-out lines, rebuilt on the next frame
    rig.edit.OnKeyDown(End);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 2);
    rig.edit.OnKeyDown(Left);
    rig.edit.OnKeyDown(Backspace);
    EXPECT_EQ(rig.edit.GetText(), U(u"c"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 0);
    EXPECT_EQ(rig.changed, 5);
    EXPECT_EQ(rig.keys, (std::vector<int> { Delete, Home, Backspace, Right, Delete, End, Left, Backspace }));

    rig.edit.OnKeyDown(Enter);
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Idle);
    EXPECT_FALSE(rig.edit.IsFocused());
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.ended, 1);
}

TEST_F(TextEdit, CaretMovesBetweenWrappedLines)
{
    EditRig rig(manager, 30.0f, 40.0f);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "maxLines", "value": 3 } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u"abc defgh");
    ASSERT_EQ(rig.edit.GetLines().size(), 2u);
    EXPECT_EQ(rig.edit.GetLines()[0].count, 4); // "abc " keeps its space
    EXPECT_EQ(rig.edit.GetCaretIndex(), 9);
    rig.Frame();
    ASSERT_EQ(rig.edit.GetGlyphLines().size(), 2u);

    rig.edit.SetCaretIndex(6); // "de|fgh"
    rig.edit.OnSelectionChanged(6, 6);
    rig.edit.OnKeyDown(Up);
    // Column 2 of line 1 starts at x 12; on line 0 that is the left edge of 'c'.
    EXPECT_EQ(rig.edit.GetCaretLine(), 0);
    EXPECT_EQ(rig.edit.GetCaretColumn(), 2);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 2);
    rig.edit.OnKeyDown(Down);
    EXPECT_EQ(rig.edit.GetCaretLine(), 1);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 6);

    // Right at the end of a wrapped line goes to the next line's start.
    rig.edit.OnSelectionChanged(4, 4);
    EXPECT_EQ(rig.edit.GetCaretLine(), 0);
    EXPECT_EQ(rig.edit.GetCaretColumn(), 4);
    rig.edit.OnKeyDown(Right);
    EXPECT_EQ(rig.edit.GetCaretLine(), 1);
    EXPECT_EQ(rig.edit.GetCaretColumn(), 0);
    rig.edit.OnKeyDown(Left);
    EXPECT_EQ(rig.edit.GetCaretLine(), 0);
    EXPECT_EQ(rig.edit.GetCaretColumn(), 4);

    // Typing where the text wraps keeps the characters in typing order.
    rig.edit.OnKeyDown(End);
    rig.Type(u" xy");
    EXPECT_EQ(rig.edit.GetText(), U(u"abc defgh xy"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 12);
}

TEST_F(TextEdit, PressesPlaceTheCaret)
{
    EditRig rig(manager, 30.0f, 40.0f);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "maxLines", "value": 3 } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u"abc defgh");
    rig.Frame();
    const auto& lines = rig.edit.GetGlyphLines();
    ASSERT_EQ(lines.size(), 2u);
    const float row0 = lines[0].y + 1.0f;
    const float row1 = lines[1].y + 1.0f;
    struct Case {
        float x, y;
        int line, column, index;
    };
    const Case cases[] = {
        { 7.0f, row1, 1, 1, 5 },     // nearer the left edge of 'e'
        { 10.0f, row1, 1, 2, 6 },    // nearer its right edge
        { 9.0f, row1, 1, 1, 5 },     // the exact middle keeps the glyph's own place
        { 28.0f, row0, 0, 4, 3 },    // right of a wrapped line: before the space it wrapped at
        { 1.0f, lines[0].y - 50.0f, 0, 3, 3 }, // far above the field: outside the band, the last glyph's place
        { 40.0f, lines[1].y + 60.0f, 1, 5, 9 }, // below and right of the last line
    };
    for (const Case& c : cases) {
        const auto [line, column] = rig.edit.HitTestCaret(c.x, c.y);
        EXPECT_EQ(line, c.line) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        rig.edit.OnPointerDown(c.x, c.y, 1);
        EXPECT_EQ(rig.edit.GetCaretIndex(), c.index) << c.x << "," << c.y;
    }
    const int index = rig.edit.GetCaretIndex();
    rig.edit.OnPointerDown(1.0f, row0, 2); // not the primary button
    EXPECT_EQ(rig.edit.GetCaretIndex(), index);
}

TEST_F(TextEdit, APressStartsEditingAndTakesTheFocus)
{
    EditRig rig(manager);
    rig.edit.SetHitTestable(true);
    rig.manager->OnMouseDown(15, 15, 1);
    rig.manager->OnMouseUp(15, 15, 1);
    EXPECT_TRUE(rig.edit.IsFocused());
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Editing);
    EXPECT_EQ(UITextEditSwitchingFocusObserver::Instance().GetCurrentEdit(), &rig.edit);

    rig.edit.SetLocked(true);
    rig.edit.OnFocusLost();
    rig.edit.OnPointerDown(1.0f, 1.0f, 1);
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Idle) << "a locked edit ignores presses";
}

TEST_F(TextEdit, ReleasingOutsideTheEditEndsEditing)
{
    EditRig first(manager);
    EditRig second(manager);
    second.edit.SetPosition(10.0f, 50.0f);
    first.edit.SetHitTestable(true);
    second.edit.SetHitTestable(true);

    first.manager->OnMouseDown(15, 15, 1);
    first.manager->OnMouseUp(20, 25, 1); // inside (10..70, 10..30)
    EXPECT_EQ(first.edit.GetState(), UITextEdit::Editing);
    first.manager->OnMouseDown(300, 300, 1);
    first.manager->OnMouseUp(300, 300, 1);
    EXPECT_EQ(first.edit.GetState(), UITextEdit::Idle);
    EXPECT_FALSE(first.edit.IsFocused());
    EXPECT_EQ(first.ended, 1);

    // Switching straight to another edit moves the editing there.
    first.manager->OnMouseDown(15, 15, 1);
    first.manager->OnMouseUp(15, 15, 1);
    first.manager->OnMouseDown(15, 55, 1);
    first.manager->OnMouseUp(15, 55, 1);
    EXPECT_EQ(first.edit.GetState(), UITextEdit::Idle);
    EXPECT_EQ(second.edit.GetState(), UITextEdit::Editing);
    EXPECT_EQ(UITextEditSwitchingFocusObserver::Instance().GetCurrentEdit(), &second.edit);
    first.manager->OnChar('q');
    EXPECT_EQ(second.edit.GetText(), U(u"q"));
    EXPECT_TRUE(first.edit.GetText().IsEmpty());
}

TEST_F(TextEdit, TheObserverForgetsADestroyedEdit)
{
    auto rig = std::make_unique<EditRig>(manager);
    rig->Focus();
    EXPECT_EQ(UITextEditSwitchingFocusObserver::Instance().GetCurrentEdit(), &rig->edit);
    rig.reset();
    EXPECT_EQ(UITextEditSwitchingFocusObserver::Instance().GetCurrentEdit(), nullptr);
    EXPECT_EQ(manager.GetFocused(), nullptr);
    manager.OnMouseUp(300, 300, 1); // nothing left to touch
}

TEST_F(TextEdit, TheOnScreenKeyboardFollowsTheEdit)
{
    ScreenTextInputDouble input;
    EditRig rig(manager);
    rig.edit.SetText(U(u"hi"));
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "keyboard", "value": "numeric" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());

    rig.Focus();
    EXPECT_TRUE(input.IsShown());
    EXPECT_TRUE(input.numeric);
    EXPECT_EQ(input.text, "hi");
    EXPECT_EQ(input.client, &rig.edit);
    EXPECT_TRUE(input.HasListener(&rig.edit));

    // What the player types into the input becomes the edit's text.
    input.Propose("hi!");
    EXPECT_EQ(rig.edit.GetText(), U(u"hi!"));
    EXPECT_EQ(rig.changed, 1);
    // Typing in the game goes back to the input, caret moves as selections.
    // A new text leaves the caret where it was: it is moved to the end first.
    rig.edit.OnKeyDown(End);
    rig.Type(u"?");
    EXPECT_EQ(input.text, "hi!?");
    rig.edit.OnKeyDown(Home);
    EXPECT_EQ(input.selectionStart, 0);
    rig.edit.OnKeyDown(End);
    EXPECT_EQ(input.selectionEnd, 4);

    // Enter on the input finishes the edit and hides the keyboard.
    input.PressEnter();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_EQ(rig.edit.GetState(), UITextEdit::Idle);
    EXPECT_FALSE(rig.edit.IsFocused());
    EXPECT_FALSE(input.IsShown());
    EXPECT_FALSE(input.HasListener(&rig.edit));
}

TEST_F(TextEdit, OnScreenProposalsAreCheckedBeforeTheyAreTaken)
{
    ScreenTextInputDouble input;
    EditRig rig(manager);
    rig.edit.SetMaxLength(3);
    std::vector<bool> verdicts;
    rig.edit.onTextChanging = [&](UITextEdit&, const U&, bool& reject) { verdicts.push_back(reject); };
    rig.Focus();

    input.Propose("abc");
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    input.Propose("abcd"); // four characters: refused, the input keeps the kept text
    EXPECT_EQ(rig.edit.GetText(), U(u"abc"));
    EXPECT_EQ(input.text, "abc");
    EXPECT_EQ(verdicts, (std::vector<bool> { false, true }));
    Testing::ExpectLaterProposalsMeetTheRuleAndNeedFocus(rig);
}

TEST_F(TextEdit, AnInputTheApplicationLetGoIsNoLongerTold)
{
    ScreenTextInputDouble input;
    auto rig = std::make_unique<EditRig>(manager);
    rig->Focus();
    ASSERT_TRUE(input.HasListener(&rig->edit));
    // As when the application is torn down before its widget tree.
    UIServices::Get().screenTextInput = nullptr;
    rig->Type(u"a");
    EXPECT_TRUE(input.text.empty());
    rig.reset();
    EXPECT_EQ(input.listeners.size(), 1u);
}

TEST_F(TextEdit, ASelectionFromTheInputMovesTheCaret)
{
    EditRig rig(manager);
    rig.Focus();
    rig.Type(u"abcd");
    rig.edit.OnSelectionChanged(1, 3); // a range: ignored
    EXPECT_EQ(rig.edit.GetCaretIndex(), 4);
    rig.edit.OnSelectionChanged(2, 2);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 2);
    EXPECT_EQ(rig.edit.GetCaretColumn(), 2);
    rig.edit.OnSelectionChanged(40, 40);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 4);
}

TEST_F(TextEdit, WithoutAnAvailableInputTheSoftKeyboardIsUsed)
{
    ScreenTextInputDouble input;
    input.available = false; // the platform gives the application's input nothing to drive
    SoftKeyboardRecorder keyboard;
    EditRig rig(manager);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "keyboard", "value": "numeric" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_TRUE(keyboard.shownNumeric);
    EXPECT_FALSE(input.HasListener(&rig.edit));
    rig.edit.OnFocusLost();
    EXPECT_FALSE(keyboard.Shown());
}

TEST_F(TextEdit, TheSoftKeyboardServesAnApplicationWithoutAnInput)
{
    SoftKeyboardRecorder keyboard;
    {
        EditRig rig(manager);
        rig.Focus();
        EXPECT_TRUE(keyboard.Shown());
        EXPECT_FALSE(keyboard.shownNumeric);
        rig.edit.OnKeyDown(Enter);
        EXPECT_FALSE(keyboard.Shown());
        EXPECT_EQ(rig.finished, 1);
    }
}

TEST_F(TextEdit, SetTextLaysOutAtOnceAndIsQuietForTheSameText)
{
    ScreenTextInputDouble input;
    EditRig rig(manager);
    rig.Focus();
    rig.edit.SetText(U(u"abc"));
    EXPECT_FALSE(rig.edit.IsLayoutDirty());
    EXPECT_EQ(rig.edit.GetGlyphLines().size(), 1u);
    EXPECT_EQ(rig.edit.GetCaretIndex(), 3);
    EXPECT_EQ(input.text, "abc");
    EXPECT_EQ(rig.changed, 0);

    rig.edit.SetCaretIndex(1);
    rig.edit.SetText(U(u"abc"));
    EXPECT_EQ(rig.edit.GetCaretIndex(), 1);
    EXPECT_EQ(input.selectionStart, 1);
    EXPECT_EQ(input.text, "abc");
}

TEST_F(TextEdit, PlaceholderShowsOnlyWhileEmptyAndUnfocused)
{
    EditRig rig(manager);
    EXPECT_FALSE(rig.edit.ShowsPlaceholder()) << "no placeholder text";
    const std::unique_ptr<JsonObject> props = ParseJson(
        R"([ { "name": "placeholderId", "value": "enter_code" }, { "name": "placeholderStyle", "value": "Beige" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    EXPECT_EQ(rig.edit.GetPlaceholderText(), U(u"enter_code")); // no table: the identifier itself
    EXPECT_EQ(rig.edit.GetPlaceholderStyle(), U(u"Beige"));
    EXPECT_TRUE(rig.edit.ShowsPlaceholder());
    rig.Focus();
    EXPECT_FALSE(rig.edit.ShowsPlaceholder()) << "focused, though still empty";
    rig.edit.OnFocusLost();
    rig.manager->RemoveFromFocusStack(&rig.edit);
    rig.edit.SetText(U(u"x"));
    EXPECT_FALSE(rig.edit.ShowsPlaceholder());
    rig.manager->Render(); // draws text and placeholder paths without a device
}

TEST_F(TextEdit, ResizingDoesNotBreakTheTextAgain)
{
    EditRig rig(manager, 60.0f, 40.0f);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "maxLines", "value": 2 } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u"abc def");
    EXPECT_EQ(rig.edit.GetLines().size(), 1u);
    rig.edit.SetSize(30.0f, 40.0f);
    EXPECT_EQ(rig.edit.GetLines().size(), 1u);
    rig.Type(u"g");
    EXPECT_EQ(rig.edit.GetLines().size(), 2u);
}

TEST_F(TextEdit, GlyphLinesFollowTheAlignment)
{
    struct Case {
        int32_t flags;
        float x;
    };
    // "abcd" is 24 wide in a 61-wide edit.
    const Case cases[] = { { 0, 0.0f }, { 2, 37.0f }, { 3, 19.0f }, { 3 | 16, 18.0f } };
    for (const Case& c : cases) {
        EditRig rig(manager, 61.0f, 20.0f);
        rig.edit.SetTextAlignment(c.flags);
        rig.edit.SetText(U(u"abcd"));
        ASSERT_EQ(rig.edit.GetGlyphLines().size(), 1u);
        const auto& line = rig.edit.GetGlyphLines()[0];
        EXPECT_FLOAT_EQ(line.x, c.x) << c.flags;
        EXPECT_FLOAT_EQ(line.width, 24.0f);
        ASSERT_EQ(line.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(line.glyphs[3].x, c.x + 18.0f);
        EXPECT_FLOAT_EQ(line.glyphs[3].height, 12.0f);
    }
}

TEST_F(TextEdit, TheCaretBlinksWhileEditing)
{
    EditRig rig(manager);
    rig.Frame(1.0f);
    EXPECT_TRUE(rig.edit.IsCaretHidden());
    rig.Focus();
    rig.Type(u"ab");
    rig.Frame(0.3f);
    EXPECT_FALSE(rig.edit.IsCaretHidden());
    EXPECT_FLOAT_EQ(rig.edit.GetCaretPosition().x, 12.0f);
    rig.Frame(0.3f);
    EXPECT_TRUE(rig.edit.IsCaretHidden());
    rig.edit.OnKeyDown(Left); // any caret key shows it again
    EXPECT_FALSE(rig.edit.IsCaretHidden());
    rig.Frame(0.0f);
    EXPECT_FLOAT_EQ(rig.edit.GetCaretPosition().x, 6.0f);

    UIServices::Get().mobileDevice = true;
    const float y = rig.edit.GetCaretPosition().y;
    rig.edit.OnKeyDown(Right);
    rig.Frame(0.0f);
    EXPECT_FLOAT_EQ(rig.edit.GetCaretPosition().y, y - 2.0f);
}

TEST_F(TextEdit, AOneLineEditScrollsToKeepTheCaretInView)
{
    EditRig rig(manager, 30.0f, 20.0f);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([ { "name": "wrapText", "value": false } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    rig.Focus();
    rig.Type(u"abcdefgh"); // 48 wide
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.edit.GetScrollOffset(), -18.0f);
    rig.edit.OnKeyDown(Home);
    rig.Frame();
    EXPECT_FLOAT_EQ(rig.edit.GetScrollOffset(), 0.0f);
    rig.manager->Render();
}

TEST_F(TextEdit, CustomPropertiesAndLayoutKeys)
{
    EditRig rig(manager);
    EXPECT_EQ(rig.edit.GetTextStyle(), U(u"BeigeShadow"));
    EXPECT_EQ(rig.edit.GetMaxLines(), 1);
    const std::unique_ptr<JsonObject> props = ParseJson(R"([
        { "name": "leading", "value": 2.5 }, { "name": "scale", "value": 0.5 },
        { "name": "scaleFactorX", "value": 0.25 }, { "name": "scaleFactorY", "value": 1 },
        { "name": "scaleWidth", "value": false }, { "name": "scaleHeight", "value": "true" },
        { "name": "maxLines", "value": 4 }, { "name": "charsRule", "value": "exclude" },
        { "name": "charsDictionary", "value": "<>" }, { "name": "unknown", "value": 9 },
        { "name": "placeholderId" } ])");
    rig.edit.ApplyCustomProperties(*props->AsArray());
    EXPECT_FLOAT_EQ(rig.edit.GetLeading(), 2.5f);
    EXPECT_FLOAT_EQ(rig.edit.GetTextScale(), 0.5f);
    EXPECT_FLOAT_EQ(rig.edit.GetScaleFactor().x, 0.25f);
    EXPECT_FLOAT_EQ(rig.edit.GetScaleFactor().y, 1.0f);
    EXPECT_FALSE(rig.edit.GetScaleWidth());
    EXPECT_TRUE(rig.edit.GetScaleHeight());
    EXPECT_EQ(rig.edit.GetMaxLines(), 4);
    EXPECT_EQ(rig.edit.GetCharsRule(), StringT<char>("exclude"));
    EXPECT_EQ(rig.edit.GetCharsDictionary(), U(u"<>"));
    EXPECT_TRUE(rig.edit.GetPlaceholderText().IsEmpty());

    // The loader's own keys for its "UITextEdit" class.
    UILayoutLoader loader;
    loader.SetFontResolver([](const StringT<char>& name) { return name == "Mono:Beige:10" ? Kest::Testing::MakeEditFont() : nullptr; });
    const std::unique_ptr<JsonObject> element = ParseJson(R"({ "_class": "UITextEdit", "_name": "code",
        "hAlign": "Center", "vAlign": "Center", "Width": 80, "Height": 20, "Font": "Mono:Beige:10", "MaxChars": 6,
        "customProperty": [ { "name": "wrapText", "value": false } ] })");
    UILayout layout;
    std::unique_ptr<UIWidget> built = loader.BuildWidget(*element->AsObject(), layout);
    auto* edit = dynamic_cast<UITextEdit*>(built.get());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetName(), StringT<char>("code"));
    EXPECT_EQ(edit->GetTextAlignment(), 15);
    EXPECT_EQ(edit->GetTextStyle(), U(u"Beige"));
    EXPECT_EQ(edit->GetMaxLength(), 6);
    EXPECT_NE(edit->GetFont(), nullptr);
    EXPECT_FALSE(edit->GetWrapText());
    EXPECT_TRUE(edit->IsKindOf(UIWidget::StaticMetainfo()));
    EXPECT_STREQ(edit->GetMetainfo()->name, "UITextEdit");
}

TEST_F(TextEdit, MetainfoCarriesTheTextAsUtf8)
{
    struct Sink : MetainfoSink {
        void WriteString(const char* name, const char* value) override
        {
            if (std::string(name) == "text")
                text = value;
        }
        std::string text;
    } sink;
    EditRig rig(manager);
    rig.edit.SetText(U(u"caf\u00E9"));
    rig.edit.WriteMetainfo(sink);
    EXPECT_EQ(sink.text, "caf\xC3\xA9");
}
