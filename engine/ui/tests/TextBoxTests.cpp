#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontTextRenderer.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "engine/ui/StaticText.h"
#include "engine/ui/TextBox.h"
#include "engine/ui/TextBoxA.h"
#include "engine/ui/TextBoxBase.h"
#include "engine/ui/TextBoxListener.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/ScreenKeyboardDoubles.h"
#include "engine/ui/tests/UITestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

using Text = StringT<char16_t>;

std::string Narrow(const char16_t* text, int32_t count)
{
    std::string out;
    for (int32_t i = 0; i < count; ++i)
        out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
}

std::string Narrow(const Text& text)
{
    return Narrow(text.c_str(), text.Size());
}

// One drawn line as the font's renderer receives it.
struct DrawnRun {
    std::string text;
    float x;
    float y;
    Color color;
};

class RecordingRenderer : public FontTextRenderer {
public:
    explicit RecordingRenderer(std::vector<DrawnRun>* runs) : m_runs(runs) {}
    void Draw(const Array<TextRun>& runs, Canvas&, Color color) override
    {
        for (const TextRun& run : runs)
            m_runs->push_back({ Narrow(run.text, run.count), run.x, run.y, color });
    }

private:
    std::vector<DrawnRun>* m_runs;
};

class RecordingListener : public TextBoxListener {
public:
    void OnKey(int id, int key) override { calls.push_back("key " + std::to_string(id) + " " + std::to_string(key)); }
    void OnCharInput(int id, int code, bool& handled) override
    {
        calls.push_back("char " + std::to_string(code));
        handled = code == refusedChar;
    }
    void OnSetText(int id, const Text& text, bool& handled) override
    {
        calls.push_back("set " + Narrow(text));
        handled = vetoSetText;
    }
    void OnTextChanged(int id) override { calls.push_back("changed " + std::to_string(id)); }

    int Count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    int refusedChar { -1 };
    bool vetoSetText { false };
};

// Exposes the in-place text of a static text, to tell a re-layout from none.
class EditableStaticText : public StaticText {
public:
    using StaticText::EditableText;
};

// Records where the caret is drawn instead of drawing it.
template<class Box>
class CaretProbe : public Box {
public:
    using Box::Box;
    void DrawCaret(Canvas&, int x, int y) override { carets.push_back({ x, y }); }
    std::vector<std::pair<int, int>> carets;
};

// Fonts of a family whose printable ASCII characters all advance 6 pixels
// (size 10, line height 12), with their drawing recorded; a style of the
// family ("Beige") draws into a record of its own.
class TextWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        family = Testing::MakeMonospaceFamily();
        font = family->GetFont(StringT<char>(""), 10);
        font->SetRenderer(std::make_unique<RecordingRenderer>(&plainRuns));
        beige = family->GetFont(StringT<char>("Beige"), 10);
        beige->SetRenderer(std::make_unique<RecordingRenderer>(&styledRuns));
        ASSERT_NE(font, beige);
        // Plain lines are drawn with their top at y; the pen starts this far from it.
        penOffset = font->GetFirstPenY(1, 0.0f, 0.0f, false, 5, 0.0f);
    }

    // Types each character of the text.
    static void Type(Widget& box, const char* text)
    {
        for (const char* c = text; *c; ++c)
            box.OnChar(static_cast<unsigned char>(*c));
    }

    std::shared_ptr<FontFamily> family;
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> beige;
    std::vector<DrawnRun> plainRuns;
    std::vector<DrawnRun> styledRuns;
    float penOffset { 0.0f };
    Testing::SoftKeyboardRecorder keyboard;
    Canvas canvas { nullptr, nullptr };
};

// A manager as the root of a one-box tree, for the focus.
struct FocusScene {
    explicit FocusScene(Widget* box, bool touchMode)
    {
        manager.SetTouchMode(touchMode);
        manager.OnScreenResized(800, 600);
        manager.AddChild(box);
    }
    ~FocusScene() { manager.RemoveAllChildren(false, true); }
    WidgetManager manager { nullptr };
};

}

// ---- StaticText ---------------------------------------------------------------

TEST_F(TextWidgets, StaticTextDefaultsAndTakesNoPointerInput)
{
    StaticText text;
    EXPECT_FALSE(text.IsHitTestable());
    EXPECT_EQ(text.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(text.GetAlign(), 15);
    EXPECT_FALSE(text.GetFont());
    EXPECT_EQ(text.GetLines().capacity(), 8u);

    text.SetText(Text(u"no font yet"));
    text.SetSize(100, 20);
    EXPECT_TRUE(text.GetLines().empty());
    EXPECT_EQ(text.GetTextWidth(), 0);
    EXPECT_EQ(text.GetTextHeight(), 0);
    text.Draw(canvas);
    EXPECT_TRUE(plainRuns.empty());

    // The font lays the waiting text out.
    text.SetFont(font);
    ASSERT_EQ(text.GetLines().size(), 1u);
    EXPECT_EQ(text.GetTextWidth(), 66);
    EXPECT_EQ(text.GetTextHeight(), 12);
}

TEST_F(TextWidgets, StaticTextWrapsAtWordsAndLineBreaks)
{
    struct Case {
        const char16_t* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { u"aaaa bbbb cccc", 60, { "aaaa bbbb", "cccc" } },
        { u"aaaa bbbb cccc", 30, { "aaaa", "bbbb", "cccc" } },
        { u"aaaa bbbb cccc", 0, { "aaaa bbbb cccc" } },  // no width: no wrapping
        { u"ab\ncd", 100, { "ab", "cd" } },
        { u"", 100, {} },
    };
    for (const Case& c : cases) {
        StaticText text;
        text.SetFont(font);
        text.SetSize(c.width, 50);
        text.SetText(Text(c.text));
        std::vector<std::string> lines;
        for (const StaticText::Line& line : text.GetLines())
            lines.push_back(Narrow(text.GetText().c_str() + line.first, line.length));
        EXPECT_EQ(lines, c.lines) << Narrow(Text(c.text)) << " in " << c.width;
        EXPECT_EQ(text.GetTextHeight(), static_cast<int32_t>(c.lines.size()) * 12);
    }
}

TEST_F(TextWidgets, StaticTextPlacesLinesByAlignment)
{
    // Two lines, 54 and 24 wide, in a box 100 high.
    struct Case {
        int32_t align;
        float width;
        float firstX;
        float secondX;
        float firstY;
    };
    const Case cases[] = {
        { 0, 60, 0, 0, 0 },
        { 1, 60, 0, 0, 0 },      // centring needs the right-align bit
        { 2, 60, 6, 36, 0 },
        { 3, 60, 3, 18, 0 },
        { 3, 61, 3, 18, 0 },     // 3.5 and 18.5, truncated
        { 4, 60, 0, 0, 0 },      // likewise the bottom bit
        { 8, 60, 0, 0, 76 },
        { 12, 60, 0, 0, 38 },
        { 15, 60, 3, 18, 38 },
    };
    for (const Case& c : cases) {
        plainRuns.clear();
        StaticText text;
        text.SetFont(font);
        text.SetRect(500, 500, c.width, 100);  // drawing is in the widget's own coordinates
        text.SetAlign(c.align);
        text.SetColor(0x80102030u);
        text.SetText(Text(u"aaaa bbbb cccc"));
        text.OnDraw(canvas);
        ASSERT_EQ(plainRuns.size(), 2u) << c.align;
        EXPECT_EQ(plainRuns[0].text, "aaaa bbbb");
        EXPECT_EQ(plainRuns[0].x, c.firstX) << c.align << " " << c.width;
        EXPECT_EQ(plainRuns[1].x, c.secondX) << c.align << " " << c.width;
        EXPECT_EQ(plainRuns[0].y - penOffset, c.firstY) << c.align;
        EXPECT_EQ(plainRuns[1].y - plainRuns[0].y, 12) << c.align;
        EXPECT_EQ(plainRuns[0].color, Color(0x10, 0x20, 0x30, 0x80));
    }
}

TEST_F(TextWidgets, StaticTextCentresThreeLinesAroundTheMiddle)
{
    // Line height 12: three lines take 36 of 100, so the first starts at 32.
    StaticText text;
    text.SetFont(font);
    text.SetSize(30, 100);
    text.SetText(Text(u"aaa bbb ccc"));
    ASSERT_EQ(text.GetLines().size(), 3u);
    text.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 3u);
    EXPECT_EQ(plainRuns[0].y - penOffset, 32);
    EXPECT_EQ(plainRuns[2].y - penOffset, 56);
}

TEST_F(TextWidgets, StaticTextDrawsEveryLinePastItsBottomEdge)
{
    StaticText text;
    text.SetFont(font);
    text.SetSize(30, 24);
    text.SetText(Text(u"aaa bbb ccc ddd eee"));
    ASSERT_EQ(text.GetLines().size(), 5u);
    text.SetAlign(0);
    text.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 5u);
    EXPECT_EQ(plainRuns[4].y - penOffset, 48);
    EXPECT_EQ(plainRuns[4].text, "eee");

    // Centred, the block sticks out at both edges.
    plainRuns.clear();
    text.SetAlign(15);
    text.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 5u);
    EXPECT_EQ(plainRuns[0].y - penOffset, -18);
}

TEST_F(TextWidgets, StaticTextBreaksAgainOnlyWhenTheWidthChanges)
{
    EditableStaticText text;
    text.SetFont(font);
    text.SetSize(60, 100);
    text.SetText(Text(u"aaaa bbbb cccc"));
    ASSERT_EQ(text.GetLines().size(), 2u);
    // Changed behind the widget's back: only a new layout would see it.
    text.EditableText() = Text(u"a");

    text.SetSize(60, 30);
    EXPECT_EQ(text.GetLines().size(), 2u);
    EXPECT_EQ(text.GetTextWidth(), 54);

    text.SetSize(61, 30);
    ASSERT_EQ(text.GetLines().size(), 1u);
    EXPECT_EQ(text.GetTextWidth(), 6);
}

TEST_F(TextWidgets, StaticTextStyleDrawsWithTheStyledFontWithoutNewLayout)
{
    EditableStaticText text;
    text.SetFont(font);
    text.SetSize(60, 100);
    text.SetAlign(0);
    text.SetColor(0x80FF0000u);
    text.SetText(Text(u"aaaa bbbb cccc"));
    text.EditableText() = Text(u"xxxx yyyy zzzz");

    text.SetStyle(Text(u"Beige"));
    EXPECT_EQ(text.GetStyle(), Text(u"Beige"));
    EXPECT_EQ(text.GetLines().size(), 2u);
    text.OnDraw(canvas);
    EXPECT_TRUE(plainRuns.empty());
    ASSERT_EQ(styledRuns.size(), 2u);
    // The old line ranges over the new text; the style brings its colours,
    // only the alpha is the widget's; y is the pen position itself.
    EXPECT_EQ(styledRuns[0].text, "xxxx yyyy");
    EXPECT_EQ(styledRuns[0].color, Color(255, 255, 255, 0x80));
    EXPECT_EQ(styledRuns[0].y, 0);
    EXPECT_EQ(styledRuns[1].y, 12);
}

// ---- TextBoxBase: typing ------------------------------------------------------

TEST_F(TextWidgets, TypingInsertsAtTheCaretAndReportsEachChange)
{
    RecordingListener listener;
    TextBoxBase box(7, &listener);
    box.SetFont(font);
    Type(box, "ac");
    EXPECT_EQ(box.GetText(), Text(u"ac"));
    EXPECT_EQ(box.GetCaretIndex(), 2);
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "char 97", "set a", "changed 7", "char 99", "set ac",
                                                           "changed 7" }));

    box.OnKeyDown(TextBoxBase::KeyLeft);
    Type(box, "b");
    EXPECT_EQ(box.GetText(), Text(u"abc"));
    EXPECT_EQ(box.GetCaretIndex(), 2);
}

TEST_F(TextWidgets, CharacterAndWidthLimits)
{
    struct Case {
        int maxLength;
        int maxWidth;
        int accepted;  // of 30 typed characters, each 6 wide
    };
    const Case cases[] = {
        { 10, 0, 10 },  // the limit is the number of characters kept
        { 1, 0, 1 },
        { 2, 0, 2 },
        { 0, 0, 30 },   // no limits
        { -3, 0, 30 },
        { 0, 20, 3 },   // 18 + 6 would pass 20
        { 0, 18, 3 },   // 12 + 6 reaches 18 exactly, which still fits
        { 0, 5, 0 },
        { 3, 100, 3 },  // whichever limit comes first
    };
    for (const Case& c : cases) {
        RecordingListener listener;
        TextBoxBase box(1, &listener);
        box.SetFont(font);
        box.SetMaxLength(c.maxLength);
        box.SetMaxWidth(c.maxWidth);
        Type(box, "abcdefghijklmnopqrstuvwxyzabcd");
        EXPECT_EQ(box.GetText().Size(), c.accepted) << c.maxLength << " " << c.maxWidth;
        EXPECT_EQ(listener.Count("changed"), c.accepted);
        EXPECT_EQ(listener.Count("char"), 30) << "the listener is asked before the limits";
    }
}

TEST_F(TextWidgets, RefusedCharacters)
{
    RecordingListener listener;
    TextBoxBase box(1, &listener);
    // Nothing is accepted without a font.
    Type(box, "a");
    EXPECT_TRUE(box.GetText().IsEmpty());

    box.SetFont(font);
    listener.calls.clear();
    // No glyph: the font's missing character, control characters.
    for (int code : { static_cast<int>(Testing::MonospaceFont::Missing), 8, 13 })
        box.OnChar(code);
    EXPECT_TRUE(box.GetText().IsEmpty());
    EXPECT_EQ(listener.Count("changed"), 0);
    // Taken as one 16-bit unit: 0x10061 is 'a' once cut down.
    box.OnChar(0x10061);
    EXPECT_EQ(box.GetText(), Text(u"a"));
}

TEST_F(TextWidgets, ListenerCanSwallowCharactersAndVetoTexts)
{
    RecordingListener listener;
    listener.refusedChar = 'x';
    TextBoxBase box(4, &listener);
    box.SetFont(font);
    Type(box, "axb");
    EXPECT_EQ(box.GetText(), Text(u"ab"));
    EXPECT_EQ(listener.Count("changed"), 2) << "a swallowed character changes nothing";

    listener.calls.clear();
    listener.vetoSetText = true;
    Type(box, "c");
    EXPECT_EQ(box.GetText(), Text(u"ab"));
    EXPECT_EQ(box.GetCaretIndex(), 2) << "the caret stays where the vetoed character would have gone";
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "char 99", "set abc" }));

    box.SetText(Text(u"zzz"));
    EXPECT_EQ(box.GetText(), Text(u"ab"));
}

TEST_F(TextWidgets, SetTextKeepsTheCaretInsideAndRestartsTheBlink)
{
    RecordingListener listener;
    TextBoxBase box(2, &listener);
    box.SetFont(font);
    box.SetText(Text(u"hello"));
    box.SetCaretIndex(5);
    box.OnUpdate(0.7f);
    box.SetText(Text(u"hi"));
    EXPECT_EQ(box.GetCaretIndex(), 2);
    EXPECT_EQ(box.GetBlinkTime(), 0.0f);
    box.SetCaretIndex(1);
    box.SetText(Text(u"hey"));
    EXPECT_EQ(box.GetCaretIndex(), 1) << "a caret inside the new text stays";
    EXPECT_EQ(listener.Count("changed"), 3);
    // An empty text clears.
    box.SetText(Text());
    EXPECT_TRUE(box.GetText().IsEmpty());
    EXPECT_EQ(box.GetCaretIndex(), 0);
}

// ---- TextBoxBase: keys --------------------------------------------------------

TEST_F(TextWidgets, EditingAndCaretKeys)
{
    struct Case {
        int caret;
        int key;
        const char16_t* text;
        int newCaret;
        bool changed;
    };
    // Starting from "abc".
    const Case cases[] = {
        { 2, 8, u"ac", 1, true },      // backspace
        { 0, 8, u"abc", 0, false },    // nothing before the caret
        { 1, 46, u"ac", 1, true },     // delete
        { 3, 46, u"abc", 3, false },   // nothing after the caret
        { 1, 35, u"abc", 3, false },   // end
        { 2, 36, u"abc", 0, false },   // home
        { 2, 37, u"abc", 1, false },   // left
        { 0, 37, u"abc", 0, false },
        { 2, 39, u"abc", 3, false },   // right
        { 3, 39, u"abc", 3, false },
        { 1, 65, u"abc", 1, false },   // not an editing key
    };
    for (const Case& c : cases) {
        RecordingListener listener;
        TextBoxBase box(9, &listener);
        box.SetFont(font);
        box.SetText(Text(u"abc"));
        box.SetCaretIndex(c.caret);
        listener.calls.clear();
        box.OnKeyDown(c.key);
        EXPECT_EQ(box.GetText(), Text(c.text)) << c.caret << " " << c.key;
        EXPECT_EQ(box.GetCaretIndex(), c.newCaret) << c.caret << " " << c.key;
        std::vector<std::string> expected;
        if (c.changed)
            expected.push_back("changed 9");
        expected.push_back("key 9 " + std::to_string(c.key));
        EXPECT_EQ(listener.calls, expected) << c.caret << " " << c.key;
    }
}

TEST_F(TextWidgets, CaretKeysRestartTheBlinkOnlyWhenTheyMove)
{
    TextBoxBase box(0, nullptr);
    box.SetFont(font);
    box.SetText(Text(u"ab"));
    struct Case {
        int caret;
        int key;
        bool restarts;
    };
    const Case cases[] = {
        { 0, 37, false }, { 1, 37, true }, { 2, 39, false }, { 1, 39, true },
        { 2, 35, true },  { 0, 36, true }, { 0, 8, false },  { 2, 46, false },
    };
    for (const Case& c : cases) {
        box.SetCaretIndex(c.caret);
        box.OnUpdate(0.25f);
        box.OnKeyDown(c.key);
        EXPECT_EQ(box.GetBlinkTime() == 0.0f, c.restarts) << c.caret << " " << c.key;
        box.SetText(Text(u"ab"));
    }
}

TEST_F(TextWidgets, BackspaceShowsAtOnceInTextCaretAndMeasure)
{
    CaretProbe<TextBoxBase> box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetAlign(0);
    box.SetText(Text(u"abcd"));
    box.RequestFocus();
    box.OnDraw(canvas);
    box.OnKeyDown(TextBoxBase::KeyBackspace);
    plainRuns.clear();
    box.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 1u);
    EXPECT_EQ(plainRuns[0].text, "abc");
    ASSERT_EQ(box.carets.size(), 2u);
    EXPECT_EQ(box.carets[0].first, 24);
    EXPECT_EQ(box.carets[1].first, 18);
    EXPECT_EQ(box.GetDrawnTextWidth(), 18);
    EXPECT_EQ(box.GetTextWidth(), 18);
}

TEST(TextBoxBaseEditing, EraseAndInsertAreClamped)
{
    struct EraseCase {
        int start;
        int count;
        const char16_t* result;
    };
    const EraseCase erases[] = {
        { 1, 2, u"ad" }, { 3, 5, u"abc" }, { -2, 3, u"bcd" }, { 4, 1, u"abcd" },
        { 9, 1, u"abcd" }, { 0, 0, u"abcd" }, { 1, -1, u"abcd" }, { 2, 2147483647, u"ab" },
    };
    for (const EraseCase& c : erases) {
        Text text(u"abcd");
        TextBoxBase::EraseText(text, c.start, c.count);
        EXPECT_EQ(text, Text(c.result)) << c.start << " " << c.count;
    }
    struct InsertCase {
        int position;
        const char16_t* insertion;
        const char16_t* result;
    };
    const InsertCase inserts[] = {
        { 0, u"x", u"xab" }, { 2, u"xy", u"abxy" }, { 1, u"", u"ab" }, { -1, u"x", u"ab" }, { 3, u"x", u"ab" },
    };
    for (const InsertCase& c : inserts) {
        Text text(u"ab");
        TextBoxBase::InsertText(text, c.position, Text(c.insertion));
        EXPECT_EQ(text, Text(c.result)) << c.position;
    }
}

// ---- TextBoxBase: drawing and blinking ------------------------------------------

TEST_F(TextWidgets, TextBoxDrawsOneLineAtItsAlignment)
{
    struct Case {
        int32_t align;
        int x;
        int y;
    };
    // "abc" is 18 wide in a 100 x 40 box with lines 12 high.
    const Case cases[] = { { 0, 0, 0 }, { 2, 82, 0 }, { 3, 41, 0 }, { 8, 0, 28 }, { 12, 0, 14 }, { 15, 41, 14 } };
    for (const Case& c : cases) {
        plainRuns.clear();
        TextBoxBase box(0, nullptr);
        box.SetFont(font);
        box.SetSize(100, 40);
        box.SetAlign(c.align);
        box.SetColor(0xFF00FF00u);
        box.SetText(Text(u"abc"));
        box.OnDraw(canvas);
        EXPECT_EQ(box.GetTextX(), c.x) << c.align;
        EXPECT_EQ(box.GetTextY(), c.y) << c.align;
        EXPECT_EQ(box.GetDrawnTextWidth(), 18);
        EXPECT_EQ(box.GetLineHeight(), 12);
        ASSERT_EQ(plainRuns.size(), 1u) << "not focused: no caret";
        EXPECT_EQ(plainRuns[0].x, c.x);
        EXPECT_EQ(plainRuns[0].y - penOffset, c.y);
        EXPECT_EQ(plainRuns[0].color, Color(0, 255, 0, 255));
    }
}

TEST_F(TextWidgets, NoWrappingInATextBox)
{
    TextBoxBase box(0, nullptr);
    box.SetFont(font);
    box.SetSize(30, 20);
    box.SetAlign(0);
    box.SetText(Text(u"aaaa bbbb"));
    box.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 1u);
    EXPECT_EQ(plainRuns[0].text, "aaaa bbbb");
}

TEST_F(TextWidgets, CaretShowsWhileFocusedInTheFirstHalfSecond)
{
    CaretProbe<TextBoxBase> box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetSize(100, 40);
    box.SetAlign(0);
    box.SetText(Text(u"abc"));
    box.OnDraw(canvas);
    EXPECT_TRUE(box.carets.empty()) << "not focused";

    box.RequestFocus();
    ASSERT_TRUE(box.IsFocused());
    struct Step {
        float dt;
        float blink;
        bool shown;
    };
    const Step steps[] = {
        { 0.0f, 0.0f, true }, { 0.4f, 0.4f, true }, { 0.2f, 0.6f, false },
        { 0.3f, 0.9f, false }, { 0.2f, 0.0f, true },  // past one second: a new period
    };
    for (const Step& s : steps) {
        box.carets.clear();
        box.OnUpdate(s.dt);
        EXPECT_NEAR(box.GetBlinkTime(), s.blink, 1e-5f);
        box.OnDraw(canvas);
        EXPECT_EQ(box.carets.size(), s.shown ? 1u : 0u) << s.blink;
    }
    // An edit shows the caret again at once.
    box.OnUpdate(0.7f);
    box.carets.clear();
    Type(box, "d");
    box.OnDraw(canvas);
    ASSERT_EQ(box.carets.size(), 1u);
    EXPECT_EQ(box.carets[0], std::make_pair(24, 0));
}

TEST_F(TextWidgets, CaretFollowsTheTextPosition)
{
    CaretProbe<TextBoxBase> box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetSize(100, 40);
    box.SetAlign(15);
    box.SetText(Text(u"abcd"));
    box.RequestFocus();
    // "abcd" is 24 wide: drawn at x 38, y 14.
    struct Case {
        int caret;
        int x;
    };
    for (const Case& c : { Case { 0, 38 }, Case { 1, 44 }, Case { 4, 62 } }) {
        box.carets.clear();
        box.SetCaretIndex(c.caret);
        box.OnDraw(canvas);
        ASSERT_EQ(box.carets.size(), 1u);
        EXPECT_EQ(box.carets[0], std::make_pair(c.x, 14)) << c.caret;
    }
}

TEST_F(TextWidgets, CaretTextIsDrawnInTheBoxColour)
{
    TextBoxBase box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetAlign(0);
    box.SetColor(0xFF0000FFu);
    box.SetText(Text(u"ab"));
    box.RequestFocus();
    box.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 2u);
    EXPECT_EQ(plainRuns[1].text, "|");
    EXPECT_EQ(plainRuns[1].x, 12);
    EXPECT_EQ(plainRuns[1].color, Color(0, 0, 255, 255));
}

TEST_F(TextWidgets, WithoutAFontATextBoxDrawsNothing)
{
    CaretProbe<TextBoxBase> box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetText(Text(u"ab"));
    box.RequestFocus();
    box.OnDraw(canvas);
    EXPECT_TRUE(box.carets.empty());
    EXPECT_EQ(box.GetDrawnTextWidth(), 0);
}

// ---- TextBoxBase: focus and pointer -------------------------------------------

TEST_F(TextWidgets, FocusPutsTheCaretAtTheEndAndDrivesTheKeyboardInTouchMode)
{
    for (bool touchMode : { true, false }) {
        TextBoxBase box(0, nullptr);
        box.SetFont(font);
        box.SetText(Text(u"abc"));
        box.SetCaretIndex(1);
        box.OnUpdate(0.3f);
        FocusScene scene(&box, touchMode);
        box.RequestFocus();
        EXPECT_EQ(box.GetCaretIndex(), 3);
        EXPECT_EQ(box.GetBlinkTime(), 0.0f);
        EXPECT_EQ(keyboard.Shown(), touchMode);
        scene.manager.PopFocus();
        EXPECT_FALSE(box.IsFocused());
        EXPECT_FALSE(keyboard.Shown()) << touchMode;
    }
}

TEST_F(TextWidgets, ReleasingButtonOneOnAnUnlockedBoxTakesTheFocus)
{
    struct Case {
        int button;
        bool locked;
        bool focused;
    };
    for (const Case& c : { Case { 1, false, true }, Case { 2, false, false }, Case { 1, true, false } }) {
        TextBoxBase box(0, nullptr);
        FocusScene scene(&box, false);
        box.SetLocked(c.locked);
        box.OnPointerUp(1, 1, c.button);
        EXPECT_EQ(box.IsFocused(), c.focused) << c.button << " " << c.locked;
    }
}

TEST_F(TextWidgets, PointerUpIsNotPassedToTheParent)
{
    Widget parent;
    parent.SetReceivesChildPointerEvents(true);
    struct Counter : WidgetListener {
        void OnWidgetPointerUp(Widget*, float, float, int) override { ++ups; }
        int ups { 0 };
    } counter;
    auto token = parent.AddListener(&counter);
    auto* box = new TextBoxBase(0, nullptr);
    parent.AddChild(box);
    box->OnPointerUp(1, 1, 1);
    EXPECT_EQ(counter.ups, 0);
    parent.RemoveAllChildren(false, true);
    delete box;
}

TEST_F(TextWidgets, TypedKeysReachTheFocusedBoxThroughTheManager)
{
    RecordingListener listener;
    TextBoxBase box(3, &listener);
    box.SetFont(font);
    FocusScene scene(&box, false);
    scene.manager.OnChar('q');
    EXPECT_TRUE(box.GetText().IsEmpty()) << "not focused yet";
    box.OnPointerUp(1, 1, 1);
    scene.manager.OnChar('q');
    scene.manager.OnKeyDown(TextBoxBase::KeyHome);
    scene.manager.OnChar('p');
    EXPECT_EQ(box.GetText(), Text(u"pq"));
}

// ---- TextBox -------------------------------------------------------------------

TEST_F(TextWidgets, TextBoxSetsItsLimitsAndSize)
{
    TextBox box(5, nullptr);
    EXPECT_EQ(box.GetId(), 5);
    EXPECT_EQ(box.GetMaxLength(), 20);
    EXPECT_EQ(box.GetMaxWidth(), 320);
    EXPECT_EQ(box.GetRect(), (RectF { 0, 0, 324, 32 }));
    box.SetFont(font);
    Type(box, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(box.GetText().Size(), 20);
}

TEST_F(TextWidgets, ControlASelectsAllForTheNextEdit)
{
    struct Case {
        const char* name;
        std::vector<int> keys;  // > 0 key down, < 0 key up, chars as 1000 + code
        const char16_t* text;
    };
    const int ctrl = TextBox::KeyControl;
    const int a = TextBox::KeyA;
    auto ch = [](char c) { return 1000 + c; };
    const Case cases[] = {
        { "char replaces", { ctrl, a, -ctrl, ch('x') }, u"x" },
        { "backspace clears", { ctrl, a, -ctrl, 8 }, u"" },
        { "delete clears", { ctrl, a, -ctrl, 46 }, u"" },
        { "right control", { 163, a, ch('y') }, u"y" },
        { "A alone", { a, ch('z') }, u"helloz" },
        { "released first", { ctrl, -ctrl, a, 8 }, u"hell" },
        { "control char of Ctrl+A", { ctrl, a, ch('\x01'), -ctrl, ch('k') }, u"k" },
        { "moving drops it", { ctrl, a, -ctrl, 36, ch('k') }, u"khello" },
        { "left drops it", { ctrl, a, -ctrl, 37, 8 }, u"helo" },
        { "only once", { ctrl, a, -ctrl, ch('x'), ch('y') }, u"xy" },
    };
    for (const Case& c : cases) {
        RecordingListener listener;
        TextBox box(1, &listener);
        box.SetFont(font);
        FocusScene scene(&box, false);
        box.SetText(Text(u"hello"));
        box.RequestFocus();
        for (int k : c.keys) {
            if (k >= 1000)
                scene.manager.OnChar(k - 1000);
            else if (k > 0)
                scene.manager.OnKeyDown(k);
            else
                scene.manager.OnKeyUp(-k);
        }
        EXPECT_EQ(box.GetText(), Text(c.text)) << c.name;
        EXPECT_FALSE(box.IsAllSelected()) << c.name;
    }
}

TEST_F(TextWidgets, SelectionHearsTheListenerAndEndsWithTheFocus)
{
    RecordingListener listener;
    TextBox box(6, &listener);
    box.SetFont(font);
    FocusScene scene(&box, false);
    box.SetText(Text(u"abc"));
    box.RequestFocus();
    listener.calls.clear();
    box.OnKeyDown(TextBox::KeyControl);
    box.OnKeyDown(TextBox::KeyA);
    EXPECT_TRUE(box.IsAllSelected());
    box.OnKeyDown(TextBoxBase::KeyBackspace);
    // The clear goes through SetText; the backspace then finds nothing before the caret.
    EXPECT_EQ(listener.calls, (std::vector<std::string> { "key 6 17", "key 6 65", "set ", "changed 6", "key 6 8" }));

    // Focus loss drops both the selection and a held Control key.
    box.SetText(Text(u"abc"));
    box.OnKeyDown(TextBox::KeyA);
    EXPECT_TRUE(box.IsAllSelected());
    scene.manager.PopFocus();
    EXPECT_FALSE(box.IsAllSelected());
    EXPECT_FALSE(box.IsControlDown());
    box.RequestFocus();
    box.OnKeyDown(TextBox::KeyA);
    EXPECT_FALSE(box.IsAllSelected());

    // An empty text has nothing to select.
    box.SetText(Text());
    box.SelectAll();
    EXPECT_FALSE(box.IsAllSelected());
}

TEST_F(TextWidgets, TextBoxDrawsItsCaretImage)
{
    Testing::UITestImages images;
    images.MakeImage(TextBox::CaretImagePath, 2, 12);
    images.Mount();
    TextBox box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetText(Text(u"ab"));
    box.RequestFocus();
    EXPECT_FALSE(images.Holds(TextBox::CaretImagePath, "HUD"));
    box.OnDraw(canvas);
    EXPECT_TRUE(images.Holds(TextBox::CaretImagePath, "HUD"));
    ASSERT_EQ(plainRuns.size(), 1u) << "the caret is not drawn as text";
    EXPECT_EQ(plainRuns[0].text, "ab");
}

TEST_F(TextWidgets, TextBoxWithoutItsCaretImageFallsBackToTheCaretText)
{
    TextBox box(0, nullptr);
    FocusScene scene(&box, false);
    box.SetFont(font);
    box.SetText(Text(u"ab"));
    box.RequestFocus();
    box.OnDraw(canvas);
    ASSERT_EQ(plainRuns.size(), 2u);
    EXPECT_EQ(plainRuns[1].text, "|");
}

// ---- TextBoxA ------------------------------------------------------------------

TEST_F(TextWidgets, EnterHidesTheKeyboardButTypingGoesOn)
{
    RecordingListener listener;
    TextBoxA box(2, &listener);
    box.SetFont(font);
    FocusScene scene(&box, true);
    box.RequestFocus();
    EXPECT_TRUE(keyboard.Shown());
    scene.manager.OnKeyDown(TextBoxBase::KeyEnter);
    EXPECT_FALSE(keyboard.Shown());
    EXPECT_TRUE(box.IsFocused());
    EXPECT_EQ(listener.calls.back(), "key 2 13");
    scene.manager.OnChar('o');
    scene.manager.OnChar('k');
    EXPECT_EQ(box.GetText(), Text(u"ok"));

    // A press brings the keyboard back, though the box kept the focus.
    box.OnPointerDown(1, 1, 1);
    EXPECT_TRUE(keyboard.Shown());
}

TEST_F(TextWidgets, AnyPressFocusesATextBoxAEvenLocked)
{
    for (int button : { 1, 2 }) {
        TextBoxA box(0, nullptr);
        box.SetFont(font);
        box.SetText(Text(u"abc"));
        FocusScene scene(&box, false);
        box.SetLocked(true);
        box.SetCaretIndex(0);
        box.OnPointerDown(1, 1, button);
        EXPECT_TRUE(box.IsFocused()) << button;
        EXPECT_EQ(box.GetCaretIndex(), 3);
    }
}

TEST_F(TextWidgets, TextBoxALosesTheFocusOnRequest)
{
    TextBoxA first(0, nullptr);
    TextBoxA second(1, nullptr);
    FocusScene scene(&first, true);
    scene.manager.AddChild(&second);
    first.RequestFocus();
    second.RequestFocus();
    EXPECT_TRUE(keyboard.Shown());

    // Below the top it just leaves the stack.
    first.LoseFocus();
    EXPECT_TRUE(keyboard.Shown());
    EXPECT_TRUE(second.IsFocused());
    EXPECT_EQ(scene.manager.GetFocusStackSize(), 1u);
    second.LoseFocus();
    EXPECT_FALSE(second.IsFocused());
    EXPECT_EQ(scene.manager.GetFocused(), nullptr);
    EXPECT_FALSE(keyboard.Shown());
    // Not attached: nothing to give up.
    TextBoxA loose(2, nullptr);
    loose.LoseFocus();
    EXPECT_FALSE(loose.IsFocused());
}

TEST_F(TextWidgets, TextBoxAKeepsAtMostItsLimit)
{
    RecordingListener listener;
    listener.refusedChar = '!';
    TextBoxA box(0, &listener);
    box.SetFont(font);
    box.SetMaxLength(12);
    Type(box, "abcdef!ghijklmnop");
    EXPECT_EQ(box.GetText(), Text(u"abcdefghijkl"));
    EXPECT_EQ(listener.Count("changed"), 12);
}

// A limit of N takes exactly N characters, typed through the focused box,
// whether the manager is driven by mouse or by touch.
TEST_F(TextWidgets, EveryTextBoxTakesExactlyItsLimit)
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
    const auto check = [&](Widget& box, TextBoxBase& base, RecordingListener& listener, bool touch, int maxLength,
                           int kept, const char* kind) {
        FocusScene scene(&box, touch);
        base.SetFont(font);
        base.SetMaxLength(maxLength);
        box.RequestFocus();
        ASSERT_TRUE(box.IsFocused()) << kind;
        for (int i = 0; i < Typed; ++i)
            scene.manager.OnChar('a' + i);
        EXPECT_EQ(Narrow(base.GetText()), std::string("abcdef").substr(0, static_cast<size_t>(kept)))
            << kind << " maxLength " << maxLength << (touch ? " touch" : " mouse");
        EXPECT_EQ(listener.Count("changed"), kept) << kind << " maxLength " << maxLength;
        EXPECT_EQ(listener.Count("set"), kept) << "a character past the limit is not even proposed";

        // Past the limit nothing changes and nothing is reported.
        base.SetMaxLength(kept);
        listener.calls.clear();
        scene.manager.OnChar('z');
        EXPECT_EQ(base.GetText().Size(), kept) << kind;
        EXPECT_EQ(listener.Count("changed"), 0) << kind;
        EXPECT_EQ(listener.Count("set"), 0) << kind;
    };
    for (bool touch : { false, true }) {
        for (const Case& c : cases) {
            {
                RecordingListener listener;
                TextBoxBase box(1, &listener);
                check(box, box, listener, touch, c.maxLength, c.kept, "TextBoxBase");
            }
            {
                RecordingListener listener;
                TextBox box(2, &listener);
                check(box, box, listener, touch, c.maxLength, c.kept, "TextBox");
            }
            {
                RecordingListener listener;
                TextBoxA box(3, &listener);
                check(box, box, listener, touch, c.maxLength, c.kept, "TextBoxA");
            }
        }
    }
}
