#pragma once

#include "engine/text/StringT.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Font;

// A wide text in one font, optionally in a named text style of the font's
// family, word-wrapped to the widget's width and aligned inside it. It takes
// no pointer input. Lines are laid out when the text, the font or the width
// changes, never while drawing.
class StaticText : public Widget {
public:
    // Alignment bits of SetAlign.
    enum Align : int32_t {
        AlignCenterX = 1,  // with AlignRight: centred horizontally
        AlignRight = 2,
        AlignCenterY = 4,  // with AlignBottom: centred vertically
        AlignBottom = 8,
        AlignCenter = 15,
    };

    // One laid-out line: its width and its characters as a range of the text
    // (a range rather than pointers, so an edited text cannot leave lines
    // pointing outside it).
    struct Line {
        float width { 0.0f };
        int32_t first { 0 };
        int32_t length { 0 };
    };

    StaticText();
    ~StaticText() override;

    void OnDraw(Canvas& canvas) override;
    // Lays the lines out again only when the width changes.
    void SetSize(float width, float height) override;

    virtual void SetFont(std::shared_ptr<Font> font);
    // The style only changes how lines are drawn, not where they break.
    virtual void SetStyle(const StringT<char16_t>& style);
    virtual void SetText(const StringT<char16_t>& text);

    void Relayout();
    // The widest line, truncated; 0 without font or lines.
    int32_t GetTextWidth() const;
    // Line count times the font's line height, truncated; 0 without font or lines.
    int32_t GetTextHeight() const;

    const StringT<char16_t>& GetText() const { return m_text; }
    const std::shared_ptr<Font>& GetFont() const { return m_font; }
    const StringT<char16_t>& GetStyle() const { return m_style; }
    // 0xAARRGGBB.
    uint32_t GetColor() const { return m_color; }
    void SetColor(uint32_t argb) { m_color = argb; }
    int32_t GetAlign() const { return m_align; }
    void SetAlign(int32_t flags) { m_align = flags; }
    const std::vector<Line>& GetLines() const { return m_lines; }

protected:
    // Font flags for a line drawn left aligned with its top at the given y.
    static constexpr int32_t FontFlagsTopLeft = 5;

    // For editing subclasses that change the text in place.
    StringT<char16_t>& EditableText() { return m_text; }

private:
    uint32_t m_color { 0xFFFFFFFFu };
    int32_t m_align { AlignCenter };
    std::shared_ptr<Font> m_font;
    StringT<char16_t> m_text;
    StringT<char16_t> m_style;
    std::vector<Line> m_lines;
};

}
