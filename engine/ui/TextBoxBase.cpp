#include "engine/ui/TextBoxBase.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/ui/TextBoxListener.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Kest {

TextBoxBase::TextBoxBase(int id, TextBoxListener* listener)
    : m_id(id)
    , m_listener(listener)
{
}

TextBoxBase::~TextBoxBase() = default;

void TextBoxBase::EraseText(StringT<char16_t>& text, int start, int count)
{
    // The range start .. start + count, cut to the text.
    const int size = text.Size();
    const int from = std::clamp(start, 0, size);
    const int64_t end = static_cast<int64_t>(start) + count;
    const int to = static_cast<int>(std::clamp<int64_t>(end, from, size));
    if (to == from)
        return;
    char16_t* units = text.data();
    std::copy(units + to, units + size, units + from);
    text.Resize(size - (to - from));
}

void TextBoxBase::InsertText(StringT<char16_t>& text, int position, const StringT<char16_t>& insertion)
{
    // StringT::Insert already ignores a bad position, an empty insertion and an overflow.
    text.Insert(position, insertion.c_str(), insertion.Size());
}

void TextBoxBase::SetCaretIndex(int index)
{
    m_caretIndex = std::clamp(index, 0, GetText().Size());
}

void TextBoxBase::NotifyTextChanged()
{
    if (m_listener)
        m_listener->OnTextChanged(m_id);
}

void TextBoxBase::SetText(const StringT<char16_t>& text)
{
    if (m_listener) {
        bool handled = false;
        m_listener->OnSetText(m_id, text, handled);
        if (handled)
            return;
    }
    StaticText::SetText(text);
    m_blinkTime = 0.0f;
    m_caretIndex = std::min(m_caretIndex, GetText().Size());
    NotifyTextChanged();
}

void TextBoxBase::OnUpdate(float dt)
{
    // Deliberately not the widget's update: a text box runs no canvas effects.
    m_blinkTime += dt;
    if (m_blinkTime > 1.0f)
        m_blinkTime = 0.0f;
}

void TextBoxBase::DrawText(Canvas& canvas)
{
    Font* font = GetFont().get();
    if (!font)
        return;
    const StringT<char16_t>& text = GetText();
    const int width = static_cast<int>(font->MeasureTextWidth(text.c_str(), text.Size()));
    const float lineHeight = font->GetLineHeight();
    float x = 0.0f;
    if (GetAlign() & AlignRight)
        x = GetWidth() - static_cast<float>(width);
    if (GetAlign() & AlignCenterX)
        x *= 0.5f;
    float y = 0.0f;
    if (GetAlign() & AlignBottom)
        y = GetHeight() - lineHeight;
    if (GetAlign() & AlignCenterY)
        y *= 0.5f;
    m_textWidth = width;
    m_textX = static_cast<int>(x);
    m_textY = static_cast<int>(y);
    m_lineHeight = static_cast<int>(lineHeight);
    font->DrawText(canvas, text.c_str(), text.Size(), static_cast<float>(m_textX), static_cast<float>(m_textY),
                   ToColor(GetColor()), FontFlagsTopLeft, 0.0f);
}

void TextBoxBase::DrawCaret(Canvas& canvas, int x, int y)
{
    if (Font* font = GetFont().get())
        font->DrawText(canvas, m_caretText.c_str(), m_caretText.Size(), static_cast<float>(x), static_cast<float>(y),
                       ToColor(GetColor()), FontFlagsTopLeft, 0.0f);
}

int TextBoxBase::MeasureCaretX() const
{
    const Font* font = GetFont().get();
    const StringT<char16_t>& text = GetText();
    int x = m_textX;
    if (!font)
        return x;
    const int caret = std::min(m_caretIndex, text.Size());
    for (int i = 0; i < caret; ++i) {
        // Kerning only pairs characters that both stand before the caret.
        const float advance = i + 1 < caret ? font->GetAdvanceBefore(text[i], text[i + 1]) : font->GetAdvance(text[i]);
        x = static_cast<int>(static_cast<float>(x) + advance);
        x = static_cast<int>(static_cast<float>(x) + font->GetMetrics().spacing);
    }
    return x;
}

void TextBoxBase::OnDraw(Canvas& canvas)
{
    DrawText(canvas);
    if (!GetFont() || !IsFocused() || !IsCaretShown())
        return;
    m_caretIndex = std::min(m_caretIndex, GetText().Size());
    DrawCaret(canvas, MeasureCaretX(), m_textY);
}

void TextBoxBase::OnChar(int code)
{
    if (m_listener) {
        bool handled = false;
        m_listener->OnCharInput(m_id, code, handled);
        if (handled)
            return;
    }
    const Font* font = GetFont().get();
    if (!font)
        return;
    const StringT<char16_t>& text = GetText();
    if (m_maxLength >= 1 && text.Size() >= m_maxLength)
        return;
    const char16_t unit = static_cast<char16_t>(code & 0xFFFF);
    const Glyph* glyph = font->FindGlyph(unit);
    if (!glyph)
        return;
    // Measured from the text itself: the laid-out lines may wrap or lag behind an edit.
    if (m_maxWidth >= 1 && glyph->advance + font->MeasureTextWidth(text.c_str(), text.Size()) > static_cast<float>(m_maxWidth))
        return;
    StringT<char16_t> edited = text;
    const int caret = std::min(m_caretIndex, text.Size());
    edited.Insert(caret, &unit, 1);
    m_caretIndex = caret + 1;
    SetText(edited);
    // A vetoed text leaves the caret where the character would have gone.
    if (GetText() != edited)
        m_caretIndex = caret;
}

void TextBoxBase::OnKeyDown(int key)
{
    const int length = GetText().Size();
    m_caretIndex = std::min(m_caretIndex, length);
    switch (key) {
    case KeyBackspace:
        if (m_caretIndex > 0) {
            --m_caretIndex;
            EraseText(EditableText(), m_caretIndex, 1);
            Relayout();
            m_blinkTime = 0.0f;
            NotifyTextChanged();
        }
        break;
    case KeyDelete:
        if (m_caretIndex < length) {
            EraseText(EditableText(), m_caretIndex, 1);
            Relayout();
            m_blinkTime = 0.0f;
            NotifyTextChanged();
        }
        break;
    case KeyEnd:
        m_caretIndex = length;
        m_blinkTime = 0.0f;
        break;
    case KeyHome:
        m_caretIndex = 0;
        m_blinkTime = 0.0f;
        break;
    case KeyLeft:
        if (m_caretIndex > 0) {
            --m_caretIndex;
            m_blinkTime = 0.0f;
        }
        break;
    case KeyRight:
        if (m_caretIndex < length) {
            ++m_caretIndex;
            m_blinkTime = 0.0f;
        }
        break;
    default:
        break;
    }
    if (m_listener)
        m_listener->OnKey(m_id, key);
}

void TextBoxBase::OnPointerUp(float x, float y, int button)
{
    if (button == 1 && !IsLocked())
        RequestFocus();
}

void TextBoxBase::OnFocusGained()
{
    m_blinkTime = 0.0f;
    m_caretIndex = GetText().Size();
    const auto& show = UIServices::Get().showSoftKeyboard;
    if (show && GetManager() && GetManager()->IsTouchMode())
        show();
}

void TextBoxBase::OnFocusLost()
{
    const auto& hide = UIServices::Get().hideSoftKeyboard;
    if (hide && GetManager() && GetManager()->IsTouchMode())
        hide();
}

}
