#include "engine/ui/StaticText.h"

#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/ui/UIWidgetImage.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

// Left aligned, y taken as the pen position: styled fonts place their lines
// themselves.
constexpr int32_t kFlagsPenY = TEXT_ALIGN_LEFT | TEXT_PEN_Y;

// Style names are ASCII; the family keys them by 8-bit names.
StringT<char> NarrowStyleName(const StringT<char16_t>& style)
{
    StringT<char> narrow;
    for (char16_t c : style)
        narrow.Append(static_cast<char>(c & 0xFF));
    return narrow;
}

}

StaticText::StaticText()
{
    SetHitTestable(false);
    m_lines.reserve(8);
}

StaticText::~StaticText() = default;

void StaticText::SetSize(float width, float height)
{
    const float previousWidth = GetWidth();
    Widget::SetSize(width, height);
    if (width != previousWidth)
        Relayout();
}

void StaticText::SetFont(std::shared_ptr<Font> font)
{
    m_font = std::move(font);
    Relayout();
}

void StaticText::SetStyle(const StringT<char16_t>& style)
{
    m_style = style;
}

void StaticText::SetText(const StringT<char16_t>& text)
{
    m_text = text;
    Relayout();
}

void StaticText::Relayout()
{
    m_lines.clear();
    if (!m_font || m_text.IsEmpty())
        return;
    Array<TextLine> broken;
    m_font->BreakLines(m_text.c_str(), m_text.Size(), std::floor(GetWidth()), broken, false);
    for (const TextLine& line : broken) {
        const int32_t first = line.text ? static_cast<int32_t>(line.text - m_text.c_str()) : 0;
        m_lines.push_back(Line { line.width, first, line.count });
    }
}

int32_t StaticText::GetTextWidth() const
{
    if (!m_font || m_lines.empty())
        return 0;
    float widest = 0.0f;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    return static_cast<int32_t>(widest);
}

int32_t StaticText::GetTextHeight() const
{
    if (!m_font || m_lines.empty())
        return 0;
    return static_cast<int32_t>(static_cast<float>(m_lines.size()) * m_font->GetLineHeight());
}

void StaticText::OnDraw(Canvas& canvas)
{
    if (!m_font)
        return;
    const float lineHeight = m_font->GetLineHeight();
    float y = 0.0f;
    if (m_align & AlignBottom) {
        y = GetHeight() - static_cast<float>(m_lines.size()) * lineHeight;
        if (m_align & AlignCenterY)
            y *= 0.5f;
    }
    // The styled font is looked up per draw: the family shares its fonts, so
    // this is a map lookup, and a font change needs no cache to be dropped.
    std::shared_ptr<Font> styled;
    if (!m_style.IsEmpty()) {
        if (const std::shared_ptr<FontFamily>& family = m_font->GetFamily())
            styled = family->GetFont(NarrowStyleName(m_style), static_cast<int32_t>(m_font->GetMetrics().size));
    }
    // Lines past the bottom edge are drawn too: a static text never clips.
    for (const Line& line : m_lines) {
        float x = 0.0f;
        if (m_align & AlignRight) {
            x = GetWidth() - line.width;
            if (m_align & AlignCenterX)
                x *= 0.5f;
        }
        const char16_t* text = m_text.c_str() + std::min(line.first, m_text.Size());
        const int32_t count = std::min(line.length, m_text.Size() - std::min(line.first, m_text.Size()));
        const float drawX = std::trunc(x);
        const float drawY = std::trunc(y);
        if (styled) {
            // The style brings its own colours; only the widget's alpha applies.
            styled->DrawTextAlpha(canvas, text, count, drawX, drawY, static_cast<int32_t>(m_color >> 24), kFlagsPenY,
                                  0.0f);
        } else {
            m_font->DrawText(canvas, text, count, drawX, drawY, ToColor(m_color), FontFlagsTopLeft, 0.0f);
        }
        y += lineHeight;
    }
}

}
