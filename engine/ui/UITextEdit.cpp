#include "engine/ui/UITextEdit.h"

#include "engine/core/MetainfoSink.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextWithBackground.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/text/Encoding.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CustomProperties.h"
#include "engine/ui/ScreenTextInput.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UITextEditSwitchingFocusObserver.h"
#include "engine/ui/WidgetManager.h"
#include "engine/text/IsCharacterAllowed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kest {

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;
constexpr int KeyDelete = 46;

constexpr float BlinkHalfPeriod = 0.5f;
constexpr char16_t CaretGlyph = u'|';

char16_t ToUpperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

StringT<char16_t> ToUpperAscii(const StringT<char16_t>& text)
{
    StringT<char16_t> upper = text;
    for (int32_t i = 0; i < upper.Size(); ++i)
        upper[i] = ToUpperAscii(upper[i]);
    return upper;
}

StringT<char16_t> Widen(const StringT<char>& text)
{
    return WidenAscii(text.c_str(), text.Size());
}

bool CentredH(int32_t flags)
{
    return (flags & 3) == 3;
}

bool RightAligned(int32_t flags)
{
    return !CentredH(flags) && (flags & 2) != 0;
}

bool CentredV(int32_t flags)
{
    return (flags & 12) == 12;
}

bool BottomAligned(int32_t flags)
{
    return !CentredV(flags) && (flags & 8) != 0;
}

// The application's on-screen text input, null without one.
ScreenTextInput* ApplicationTextInput()
{
    const auto& input = UIServices::Get().screenTextInput;
    return input ? input() : nullptr;
}

// Truncated, and an odd value moved one step toward zero.
float SnapEven(float value)
{
    int32_t v = static_cast<int32_t>(value);
    if (v % 2 != 0)
        v += v > 0 ? -1 : 1;
    return static_cast<float>(v);
}

}

UITextEdit::UITextEdit() : m_textStyle(u"BeigeShadow") {}

UITextEdit::~UITextEdit()
{
    // The application's input may already be gone when the tree is torn
    // down with the application: only an input still live is told.
    if (m_input && ApplicationTextInput() == m_input)
        m_input->RemoveListener(this);
    UITextEditSwitchingFocusObserver& observer = UITextEditSwitchingFocusObserver::Instance();
    if (observer.GetCurrentEdit() == this)
        observer.SetCurrentEdit(nullptr);
}

void UITextEdit::ApplyLayoutKeys(UITextEdit& edit, const JsonObjectCollection& element, UILayoutLoader& loader,
                                 int32_t textAlignment)
{
    edit.SetTextAlignment(textAlignment);
    const JsonObject* fontName = element.Find("Font");
    if (fontName && !fontName->IsNull()) {
        const StringT<char> name = fontName->ToString();
        if (std::shared_ptr<Font> font = loader.GetOrLoadFont(name))
            edit.SetFont(std::move(font));
        // "family:style:size": the style part, empty when the name has none.
        StringT<char> style;
        const int32_t first = name.Find(':');
        if (first >= 0) {
            style = name.Substring(first + 1, name.Size() - first - 1);
            const int32_t second = style.Find(':');
            if (second >= 0)
                style = style.Left(second);
        }
        edit.SetTextStyle(Widen(style));
    }
    const JsonObject* maxChars = element.Find("MaxChars");
    if (maxChars && !maxChars->IsNull())
        edit.SetMaxLength(maxChars->ToInt());
}

Font* UITextEdit::UsedFont() const
{
    return m_font ? m_font.get() : Font::GetDefault();
}

Font* UITextEdit::StyledFont(const StringT<char16_t>& style, std::shared_ptr<Font>& holder) const
{
    Font* base = UsedFont();
    if (!base)
        return nullptr;
    if (const std::shared_ptr<FontFamily>& family = base->GetFamily()) {
        holder = family->GetFont(NarrowAscii(style.c_str(), style.Size()), static_cast<int32_t>(base->GetMetrics().size));
        if (holder)
            return holder.get();
    }
    return base;
}

void UITextEdit::SetSize(float width, float height)
{
    UIWidget::SetSize(width, height);
}

void UITextEdit::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        const float number = PropertyFloat(value);
        const int32_t integer = PropertyInt(value);
        const bool flag = PropertyBool(value);
        const StringT<char> text = PropertyText(value);
        if (name == "leading")
            m_leading = number;
        else if (name == "scale")
            m_scale = number;
        else if (name == "scaleFactorX")
            m_scaleFactorX = number;
        else if (name == "scaleFactorY")
            m_scaleFactorY = number;
        else if (name == "scaleWidth")
            m_scaleWidth = flag;
        else if (name == "scaleHeight")
            m_scaleHeight = flag;
        else if (name == "maxLines")
            m_maxLines = integer;
        else if (name == "charsRule")
            m_charsRule = text;
        else if (name == "charsDictionary")
            m_charsDictionary = LocalizeString(text);
        else if (name == "keyboard")
            m_keyboard = text;
        else if (name == "placeholderId") {
            m_placeholderId = text;
            m_placeholderText = text.IsEmpty() ? StringT<char16_t> {} : LocalizeString(text);
        } else if (name == "placeholderStyle")
            m_placeholderStyle = Widen(text);
        else if (name == "wrapText")
            m_wrapText = flag;
        else if (name == "convertToUppercaseChars")
            m_convertToUppercaseChars = flag;
    });
}

void UITextEdit::WriteMetainfo(MetainfoSink& sink) const
{
    UIWidget::WriteMetainfo(sink);
    sink.WriteString("text", WideToUtf8(m_text.c_str(), m_text.Size()).c_str());
}

// ---- Lines and caret positions ----

std::vector<UITextEdit::Line> UITextEdit::BreakText(const StringT<char16_t>& text) const
{
    std::vector<Line> lines;
    Font* font = UsedFont();
    if (!font || text.IsEmpty())
        return lines;
    if (!m_wrapText) {
        lines.push_back(Line { font->MeasureTextWidth(text.c_str(), text.Size()), 0, text.Size() });
        return lines;
    }
    Array<TextLine> broken;
    // Trailing spaces stay on their line: the caret must be able to stand after them.
    font->BreakLines(text.c_str(), text.Size(), GetWidth(), broken, true);
    for (const TextLine& line : broken) {
        const int32_t first = line.text ? static_cast<int32_t>(line.text - text.c_str()) : 0;
        lines.push_back(Line { line.width, first, line.count });
    }
    return lines;
}

void UITextEdit::RebreakText()
{
    SetLines(BreakText(m_text));
}

void UITextEdit::SetLines(std::vector<Line> lines)
{
    m_lines = std::move(lines);
    const auto [line, column] = CaretPositionOf(m_caretIndex);
    m_caretLine = line;
    m_caretColumn = column;
    m_layoutDirty = true;
}

std::pair<int32_t, int32_t> UITextEdit::CaretPositionOf(int32_t index) const
{
    int32_t sum = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (sum + m_lines[i].count >= index)
            return { static_cast<int32_t>(i), index - sum };
        sum += m_lines[i].count;
    }
    // An index past every line (units the breaking dropped) stands at the end.
    if (!m_lines.empty())
        return { static_cast<int32_t>(m_lines.size()) - 1, m_lines.back().count };
    return { 0, 0 };
}

int32_t UITextEdit::CaretIndexOf(int32_t line, int32_t column) const
{
    if (line < 0 || line >= static_cast<int32_t>(m_lines.size()))
        return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < line; ++i)
        sum += m_lines[static_cast<size_t>(i)].count;
    const int32_t count = m_lines[static_cast<size_t>(line)].count;
    const bool last = line == static_cast<int32_t>(m_lines.size()) - 1;
    // The end of a wrapped line is the place before the unit it wrapped at.
    if (!last && column == count && count >= 1)
        return sum + column - 1;
    return sum + column;
}

void UITextEdit::SetCaretIndex(int32_t index)
{
    if (index == m_caretIndex)
        return;
    m_caretIndex = index < 0 ? 0 : std::min(index, m_text.Size());
    m_caretDirty = true;
    SendSelectionToInput(m_caretIndex, m_caretIndex);
}

void UITextEdit::ResetBlink()
{
    m_blinkTime = 0.0f;
    m_caretHidden = false;
}

void UITextEdit::MoveCaretLeft()
{
    if (m_text.IsEmpty())
        return;
    if (m_caretColumn > 0) {
        --m_caretColumn;
        m_caretDirty = true;
        if (m_caretIndex > 0)
            SetCaretIndex(m_caretIndex - 1);
    } else if (m_caretLine > 0 && m_caretLine <= static_cast<int32_t>(m_lines.size())) {
        --m_caretLine;
        m_caretColumn = m_lines[static_cast<size_t>(m_caretLine)].count;
        m_caretDirty = true;
    }
}

void UITextEdit::MoveCaretRight()
{
    if (m_text.IsEmpty() || m_lines.empty())
        return;
    const int32_t lastLine = static_cast<int32_t>(m_lines.size()) - 1;
    if (m_caretLine < 0 || m_caretLine > lastLine)
        return;
    const int32_t count = m_lines[static_cast<size_t>(m_caretLine)].count;
    if (m_caretLine < lastLine) {
        if (m_caretColumn == count) {
            ++m_caretLine;
            m_caretColumn = 0;
        } else {
            ++m_caretColumn;
            if (m_caretIndex < m_text.Size())
                ++m_caretIndex;
        }
        m_caretDirty = true;
    } else if (m_caretColumn < count) {
        ++m_caretColumn;
        if (m_caretIndex < m_text.Size())
            ++m_caretIndex;
        m_caretDirty = true;
    }
}

void UITextEdit::MoveCaretToLine(int32_t target)
{
    if (m_glyphLines.empty())
        return;
    const int32_t count = static_cast<int32_t>(m_glyphLines.size());
    target = std::clamp(target, 0, count - 1);
    if (target == m_caretLine || m_caretLine < 0 || m_caretLine >= count)
        return;
    const GlyphLine& current = m_glyphLines[static_cast<size_t>(m_caretLine)];
    const GlyphLine& next = m_glyphLines[static_cast<size_t>(target)];
    int32_t column = m_caretColumn;
    if (current.glyphs.empty() || next.glyphs.empty()) {
        column = 0;
    } else {
        const int32_t at = std::clamp(m_caretColumn, 0, static_cast<int32_t>(current.glyphs.size()) - 1);
        const float d = current.glyphs[static_cast<size_t>(at)].x;
        const GlyphBox& lastGlyph = next.glyphs.back();
        if (next.glyphs.front().x > d) {
            column = 0;
        } else if (lastGlyph.x + lastGlyph.advance < d) {
            column = static_cast<int32_t>(next.glyphs.size());
        } else {
            for (size_t i = 0; i < next.glyphs.size(); ++i) {
                const GlyphBox& g = next.glyphs[i];
                if (g.x <= d && d < g.x + g.advance) {
                    const bool nearerLeft = d - g.x < g.x + g.advance - d;
                    column = static_cast<int32_t>(i) + (nearerLeft ? 0 : 1);
                    break;
                }
            }
        }
    }
    m_caretLine = target;
    m_caretColumn = column;
    m_caretDirty = true;
    SetCaretIndex(CaretIndexOf(m_caretLine, m_caretColumn));
}

void UITextEdit::MoveCaretToEnd()
{
    if (m_glyphLines.empty()) {
        m_caretLine = 0;
        m_caretColumn = 0;
    } else {
        m_caretLine = static_cast<int32_t>(m_glyphLines.size()) - 1;
        m_caretColumn = static_cast<int32_t>(m_glyphLines.back().glyphs.size());
    }
    if (m_caretIndex != m_text.Size()) {
        m_caretIndex = m_text.Size();
        m_caretDirty = true;
        SendSelectionToInput(m_caretIndex, m_caretIndex);
    }
}

void UITextEdit::MoveCaretHome()
{
    m_caretLine = 0;
    m_caretColumn = 0;
    m_caretDirty = true;
    if (m_caretIndex != 0) {
        m_caretIndex = 0;
        SendSelectionToInput(0, 0);
    }
}

// ---- Editing ----

void UITextEdit::OnChar(int code)
{
    if (m_state != Editing)
        return;
    const auto c = static_cast<char16_t>(code);
    if (onCharInput) {
        bool handled = false;
        onCharInput(*this, c, handled);
        if (handled)
            return;
    }
    Font* font = UsedFont();
    if (!font || (m_maxLength > 0 && m_text.Size() >= m_maxLength) || !font->HasGlyph(c))
        return;
    if (!m_charsRule.IsEmpty()
        && !IsCharacterAllowed(m_text, m_caretIndex, c, m_charsRule, m_charsDictionary))
        return;
    const char16_t inserted = m_convertToUppercaseChars ? ToUpperAscii(c) : c;
    const int32_t at = std::clamp(m_caretIndex, 0, m_text.Size());
    StringT<char16_t> candidate = m_text.Left(at);
    candidate.Append(inserted);
    candidate.Append(m_text.Substring(at, m_text.Size() - at));
    // The lines that decide whether the character fits are the lines the text
    // gets: breaking a long text is the costly part of a keystroke.
    std::vector<Line> lines = BreakText(candidate);
    if (m_wrapText && static_cast<int32_t>(lines.size()) > m_maxLines)
        return;
    m_text = candidate;
    // The caret follows the inserted unit by index: stepping it by line and
    // column would leave it before the unit when the insertion wrapped.
    m_caretIndex = at + 1;
    m_caretDirty = true;
    SetLines(std::move(lines));
    ResetBlink();
    if (onTextChanged)
        onTextChanged(*this);
    SendTextToInput();
}

void UITextEdit::RemoveAt(int32_t index)
{
    if (index < 0 || index >= m_text.Size())
        return;
    m_text = m_text.Left(index) + m_text.Substring(index + 1, m_text.Size() - index - 1);
}

void UITextEdit::OnKeyDown(int key)
{
    switch (key) {
    case KeyBackspace:
        if (!m_lines.empty() && m_caretIndex >= 1) {
            SetCaretIndex(m_caretIndex - 1);
            RemoveAt(m_caretIndex);
            ResetBlink();
            RebreakText();
            if (onTextChanged)
                onTextChanged(*this);
            SendTextToInput();
        }
        break;
    case KeyDelete:
        if (!m_lines.empty() && m_caretIndex < m_text.Size()) {
            RemoveAt(m_caretIndex);
            ResetBlink();
            RebreakText();
            if (onTextChanged)
                onTextChanged(*this);
            SendTextToInput();
        }
        break;
    case KeyEnter:
        FinishEditing();
        break;
    case KeyHome:
        MoveCaretHome();
        ResetBlink();
        break;
    case KeyEnd:
        MoveCaretToEnd();
        ResetBlink();
        break;
    case KeyLeft:
        MoveCaretLeft();
        ResetBlink();
        break;
    case KeyRight:
        MoveCaretRight();
        ResetBlink();
        break;
    case KeyUp:
        MoveCaretToLine(m_caretLine - 1);
        ResetBlink();
        break;
    case KeyDown:
        MoveCaretToLine(m_caretLine + 1);
        ResetBlink();
        break;
    default:
        break;
    }
    if (onKeyDown)
        onKeyDown(*this, key);
}

void UITextEdit::AssignText(const StringT<char16_t>& text)
{
    const StringT<char16_t> assigned = m_convertToUppercaseChars ? ToUpperAscii(text) : text;
    if (assigned == m_text)
        return;
    m_text = assigned;
    const int32_t clamped = std::clamp(m_caretIndex, 0, m_text.Size());
    if (clamped != m_caretIndex) {
        m_caretIndex = clamped;
        m_caretDirty = true;
    }
    RebreakText();
}

void UITextEdit::SetText(const StringT<char16_t>& text)
{
    if (text == m_text)
        return;
    AssignText(text);
    LayoutGlyphs();
    MoveCaretToEnd();
    SendTextToInput();
}

// ---- Focus, editing and the keyboard ----

void UITextEdit::OnFocusGained()
{
    UITextEditSwitchingFocusObserver::Instance().SetCurrentEdit(this);
    StartEditing();
}

void UITextEdit::OnFocusLost()
{
    EndEditing();
}

void UITextEdit::StartEditing()
{
    if (m_state == Editing)
        return;
    m_state = Editing;
    m_caretBlinking = true;
    m_blinkTime = 0.0f;
    m_caretHidden = false;
    m_caretDirty = true;
    ShowKeyboard();
    if (onEditingStarted)
        onEditingStarted();
}

void UITextEdit::EndEditing()
{
    if (m_state == Idle)
        return;
    m_state = Idle;
    m_blinkTime = 0.0f;
    m_caretBlinking = false;
    m_caretHidden = true;
    if (IsAttached()) {
        ScreenTextInput* input = ApplicationTextInput() == m_input ? m_input : nullptr;
        // An input the platform does not provide never showed anything: the
        // soft keyboard was used instead and is the one to hide.
        if (input && input->IsAvailable()) {
            input->Hide();
            input->RemoveListener(this);
        } else if (const auto& hide = UIServices::Get().hideSoftKeyboard) {
            hide();
        }
    }
    if (onEditingEnded)
        onEditingEnded();
}

void UITextEdit::FinishEditing()
{
    UITextEdit* current = UITextEditSwitchingFocusObserver::Instance().GetCurrentEdit();
    WidgetManager* manager = WidgetManager::Current();
    if (current && manager)
        manager->RemoveFromFocusStack(current);
    EndEditing();
    if (onEditingFinished)
        onEditingFinished(*this);
}

void UITextEdit::ShowKeyboard()
{
    if (IsLocked() || !IsAttached())
        return;
    ScreenTextInput* input = ApplicationTextInput();
    if (m_input && input == m_input && m_input->IsShown())
        return;
    m_input = input;
    const bool numeric = m_keyboard == "numeric";
    if (m_input && m_input->IsAvailable()) {
        m_input->Show(ScreenTextInput::ShowRequest { this, numeric, m_text });
        m_input->AddListener(this);
    } else {
        const UIServices& services = UIServices::Get();
        if (services.setSoftKeyboardNumeric)
            services.setSoftKeyboardNumeric(numeric);
        if (services.showSoftKeyboard)
            services.showSoftKeyboard();
    }
}

void UITextEdit::SendTextToInput()
{
    if (m_input && ApplicationTextInput() == m_input)
        m_input->SetText(WideToUtf8(m_text.c_str(), m_text.Size()));
}

void UITextEdit::SendSelectionToInput(int32_t start, int32_t end)
{
    if (m_input && ApplicationTextInput() == m_input)
        m_input->SetSelection(start, end);
}

// ---- On-screen input ----

void UITextEdit::OnTextChanging(const StringT<char>& text, bool& reject)
{
    if (!IsFocused())
        return;
    Font* font = UsedFont();
    if (!font)
        return;
    const StringT<char16_t> proposal = Utf8ToWide(text.c_str(), text.Size());
    if (!reject) {
        if (m_maxLength > 0 && proposal.Size() > m_maxLength)
            reject = true;
        for (int32_t i = 0; !reject && i < proposal.Size(); ++i) {
            if (!font->HasGlyph(proposal[i]))
                reject = true;
        }
        for (int32_t i = 0; !reject && !m_charsRule.IsEmpty() && i < proposal.Size(); ++i) {
            if (!IsCharacterAllowed(proposal.Left(i), i, proposal[i], m_charsRule, m_charsDictionary))
                reject = true;
        }
        if (!reject && static_cast<int32_t>(BreakText(proposal).size()) > m_maxLines)
            reject = true;
        if (!reject) {
            m_text = proposal;
            // A shorter text must not leave the caret past its end.
            const int32_t clamped = std::clamp(m_caretIndex, 0, m_text.Size());
            if (clamped != m_caretIndex) {
                m_caretIndex = clamped;
                m_caretDirty = true;
            }
            RebreakText();
        }
    }
    if (onTextChanging)
        onTextChanging(*this, m_text, reject);
}

void UITextEdit::OnTextChanged(const StringT<char>& text)
{
    if (!IsFocused())
        return;
    AssignText(Utf8ToWide(text.c_str(), text.Size()));
    ResetBlink();
    if (onTextChanged)
        onTextChanged(*this);
}

void UITextEdit::OnSelectionChanged(int32_t start, int32_t end)
{
    if (!IsFocused() || start != end)
        return;
    const int32_t clamped = std::clamp(start, 0, m_text.Size());
    if (start != m_caretIndex) {
        m_caretIndex = clamped;
        m_caretDirty = true;
    }
    const auto [line, column] = CaretPositionOf(clamped);
    m_caretLine = line;
    m_caretColumn = column;
    ResetBlink();
}

void UITextEdit::OnInputFinished(int32_t)
{
    if (!IsFocused())
        return;
    FinishEditing();
}

// ---- Pointer ----

void UITextEdit::OnPointerDown(float x, float y, int button)
{
    // Not passed to Widget: a press on the edit places the caret and nothing else.
    if (button != 1 || IsLocked())
        return;
    if (!IsFocused())
        RequestFocus();
    StartEditing();
    const auto [line, column] = HitTestCaret(x, y);
    m_caretLine = line;
    m_caretColumn = column;
    m_caretDirty = true;
    SetCaretIndex(CaretIndexOf(line, column));
    ResetBlink();
}

void UITextEdit::OnPointerUp(float, float, int)
{
    ShowKeyboard();
}

int32_t UITextEdit::ColumnAt(const GlyphLine& line, float top, float height, float x, float y) const
{
    if (top <= y && y < top + height) {
        for (size_t i = 0; i < line.glyphs.size(); ++i) {
            const GlyphBox& g = line.glyphs[i];
            if (g.x <= x && x < g.x + g.advance) {
                const bool nearerRight = g.x + g.advance - x < x - g.x;
                return static_cast<int32_t>(i) + (nearerRight ? 1 : 0);
            }
        }
    }
    return line.glyphs.empty() ? 0 : static_cast<int32_t>(line.glyphs.size()) - 1;
}

std::pair<int32_t, int32_t> UITextEdit::HitTestCaret(float x, float y) const
{
    if (m_glyphLines.empty() || m_glyphLines.size() != m_lines.size())
        return { 0, 0 };
    const auto lineCount = static_cast<int32_t>(m_glyphLines.size());
    for (int32_t i = 0; i < lineCount; ++i) {
        const GlyphLine& line = m_glyphLines[static_cast<size_t>(i)];
        const int32_t glyphCount = static_cast<int32_t>(line.glyphs.size());
        const float right = line.x + line.width;
        const bool onRow = line.y <= y && y < line.y + line.height;
        if (onRow && line.x <= x && x < right) {
            if (glyphCount != m_lines[static_cast<size_t>(i)].count)
                return { 0, 0 };
            return { i, ColumnAt(line, line.y, line.height, x, y) };
        }
        if (onRow && 0.0f <= x && x < GetWidth()) {
            if (x < line.x)
                return { i, 0 };
            if (x > right)
                return { i, glyphCount };
        }
        const bool above = i == 0 && y < line.y;
        const bool below = i == lineCount - 1 && y > line.y + line.height;
        if (above || below) {
            if (x < line.x)
                return { i, 0 };
            if (x > right)
                return { i, glyphCount };
            return { i, ColumnAt(line, 0.0f, GetHeight(), x, y) };
        }
    }
    return { 0, 0 };
}

// ---- Layout and drawing ----

void UITextEdit::LayoutGlyphs()
{
    m_layoutDirty = false;
    m_caretDirty = true;
    m_glyphLines.clear();
    Font* font = UsedFont();
    if (!font)
        return;
    const FontMetrics& metrics = font->GetMetrics();
    const float w = GetWidth();
    const float h = GetHeight();
    float areaW = w;
    float areaH = h;
    float originX = 0.0f;
    float originY = 0.0f;
    if (m_scale > 0.0f) {
        if (m_scaleWidth) {
            originX = std::round(((m_scale * w - w) * 0.5f) / m_scale);
            areaW = w / m_scale;
        }
        if (m_scaleHeight) {
            originY = std::round(((m_scale * h - h) * 0.5f) / m_scale);
            areaH = h / m_scale;
        }
    }
    // The font's line gap already holds its style's extra spacing.
    const float lineAdvance = metrics.vspacing + metrics.height + m_leading;
    const float mid = std::trunc((metrics.usize + metrics.lsize) * 0.5f);
    const auto n = static_cast<float>(m_lines.size());
    const float block = std::trunc(lineAdvance * (n - 1.0f) + mid);
    float y = 0.0f;
    if (CentredV(m_textAlignment))
        y = std::round((areaH - block) * 0.5f) + originY + std::trunc(mid - metrics.ascent);
    else if (BottomAligned(m_textAlignment))
        y = originY + areaH - block + std::trunc(mid - metrics.ascent);
    else
        y = originY + std::trunc(metrics.usize - metrics.ascent);
    for (const Line& line : m_lines) {
        float x = originX;
        if (CentredH(m_textAlignment))
            x += std::round((areaW - line.width) * 0.5f);
        else if (RightAligned(m_textAlignment))
            x += std::round(areaW - line.width);
        float lineY = y;
        if (m_textAlignment & 16) {
            x = SnapEven(x);
            lineY = SnapEven(lineY);
        }
        GlyphLine glyphLine { x, lineY, line.width, lineAdvance, {} };
        glyphLine.glyphs.reserve(static_cast<size_t>(line.count));
        float pen = x;
        for (int32_t i = 0; i < line.count && line.first + i < m_text.Size(); ++i) {
            const float advance = font->GetAdvance(m_text[line.first + i]);
            glyphLine.glyphs.push_back(GlyphBox { pen, lineY, advance, lineAdvance });
            pen += advance;
        }
        m_glyphLines.push_back(std::move(glyphLine));
        y += lineAdvance;
    }
}

void UITextEdit::UpdateCaret()
{
    Font* font = UsedFont();
    if (!font || !m_caretBlinking)
        return;
    m_caretDirty = false;
    const float w = GetWidth();
    const float h = GetHeight();
    const float caretWidth = font->GetAdvance(CaretGlyph);
    const float lineHeight = font->GetLineHeight();
    float x = CentredH(m_textAlignment) ? std::round((w - caretWidth) * 0.5f)
        : RightAligned(m_textAlignment) ? w - caretWidth
                                        : 0.0f;
    float y = CentredV(m_textAlignment) ? std::round((h - lineHeight) * 0.5f)
        : BottomAligned(m_textAlignment) ? h - lineHeight
                                         : 0.0f;
    if (m_glyphLines.empty()) {
        m_scrollOffset = 0.0f;
    } else if (m_caretLine >= 0 && m_caretLine < static_cast<int32_t>(m_glyphLines.size())) {
        const GlyphLine& line = m_glyphLines[static_cast<size_t>(m_caretLine)];
        const auto count = static_cast<int32_t>(line.glyphs.size());
        if (count > 0 && m_caretColumn >= 0 && m_caretColumn <= count) {
            if (m_caretColumn == count) {
                x = line.glyphs.back().x + line.glyphs.back().advance;
                y = line.glyphs.back().y;
            } else {
                x = line.glyphs[static_cast<size_t>(m_caretColumn)].x;
                y = line.glyphs[static_cast<size_t>(m_caretColumn)].y;
            }
        }
    }
    if (UIServices::Get().mobileDevice)
        y -= 2.0f;
    if (!m_wrapText && !m_lines.empty()) {
        if (m_lines.front().width > w) {
            if (x > w - m_scrollOffset)
                m_scrollOffset -= x - (w - m_scrollOffset);
            else if (x < -m_scrollOffset)
                m_scrollOffset += -m_scrollOffset - x;
        } else {
            m_scrollOffset = 0.0f;
        }
    }
    m_caretX = x;
    m_caretY = y;
}

void UITextEdit::OnUpdate(float dt)
{
    UIWidget::OnUpdate(dt);
    if (m_layoutDirty)
        LayoutGlyphs();
    if (m_caretDirty)
        UpdateCaret();
    if (m_caretBlinking) {
        m_blinkTime += dt;
        if (m_blinkTime > BlinkHalfPeriod) {
            m_blinkTime = 0.0f;
            m_caretHidden = !m_caretHidden;
        }
    }
}

bool UITextEdit::ShowsPlaceholder() const
{
    return m_lines.empty() && !m_placeholderText.IsEmpty() && UsedFont() && GetWidth() >= 1.0f
        && GetHeight() >= 1.0f && m_scale >= 0.001f && !IsFocused();
}

void UITextEdit::Draw(Canvas& canvas)
{
    if (m_scrollOffset == 0.0f) {
        UIWidget::Draw(canvas);
        return;
    }
    canvas.PushState();
    const PointF a = canvas.TransformPoint(0.0f, 0.0f);
    const PointF b = canvas.TransformPoint(GetWidth() + 2.0f, GetHeight());
    canvas.SetClipRect(RectF { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) });
    UIWidget::Draw(canvas);
    canvas.PopState();
}

void UITextEdit::OnDraw(Canvas& canvas)
{
    UIWidget::OnDraw(canvas);
    const float w = GetWidth();
    const float h = GetHeight();
    const int32_t alpha = static_cast<int32_t>(GetEffectiveAlpha() * 255.0f);
    const bool scaled = m_scale != 1.0f;
    if (ShowsPlaceholder()) {
        std::shared_ptr<Font> holder;
        if (Font* font = StyledFont(m_placeholderStyle, holder)) {
            const CanvasTransform saved = canvas.GetTransform();
            if (scaled)
                canvas.Transform(m_scale, m_scale, m_scaleFactorX * w, m_scaleFactorY * h);
            font->DrawTextInRectAlpha(canvas, m_placeholderText.c_str(), m_placeholderText.Size(),
                                      RectF { 0.0f, 0.0f, w, h }, alpha, m_textAlignment, 0.0f, true);
            canvas.RestoreTransform(saved);
        }
    }
    const CanvasTransform saved = canvas.GetTransform();
    if (m_scrollOffset != 0.0f)
        canvas.Translate(m_scrollOffset, 0.0f);
    std::shared_ptr<Font> holder;
    Font* font = StyledFont(m_textStyle, holder);
    if (font && !m_lines.empty() && w >= 1.0f && h >= 1.0f && m_scale >= 0.001f) {
        const CanvasTransform unscaled = canvas.GetTransform();
        if (scaled)
            canvas.Transform(m_scale, m_scale, m_scaleFactorX * w, m_scaleFactorY * h);
        const size_t n = std::min(m_lines.size(), m_glyphLines.size());
        for (size_t i = 0; i < n; ++i) {
            const Line& line = m_lines[i];
            // The glyph lines already place the line: the font only draws it.
            font->DrawTextAlpha(canvas, m_text.c_str() + line.first, line.count, m_glyphLines[i].x,
                                m_glyphLines[i].y, alpha, TEXT_PEN_Y, 0.0f);
        }
        canvas.RestoreTransform(unscaled);
    }
    if (font && m_caretBlinking && !m_caretHidden) {
        const char16_t caret[] = { CaretGlyph };
        font->DrawTextAlpha(canvas, caret, 1, m_caretX - 3.0f, m_caretY, alpha, TEXT_PEN_Y, 0.0f);
    }
    canvas.RestoreTransform(saved);
    if (UIServices::Get().widgetDebugDraw)
        DrawDebugOverlay(canvas);
}

void UITextEdit::DrawDebugOverlay(Canvas& canvas)
{
    const Color white(255, 255, 255, 255);
    const Color shade(0, 0, 0, 128);
    DrawTextWithBackground(canvas, m_state == Editing ? "state: Editing" : "state: Idle", 0.0f, -90.0f, white, 0,
                           shade);
    char length[32];
    std::snprintf(length, sizeof length, "length: %i", static_cast<int>(m_text.Size()));
    Font* debugFont = Font::GetDefault();
    const float step = debugFont ? debugFont->GetLineHeight() + 4.0f : 16.0f;
    DrawTextWithBackground(canvas, length, 0.0f, -90.0f + step, white, 0, shade);
    canvas.DrawRectOutline(Color(0, 0, 255, 255), RectF { 0.0f, 0.0f, GetWidth(), GetHeight() });
}

}
