#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Color.h"
#include "engine/resources/FontMetrics.h"
#include "engine/resources/Glyph.h"
#include "engine/resources/TextLayout.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Canvas;
class FontFamily;
class FontTextRenderer;
struct FontStyle;

// A font family at one pixel size in one style: the scaled metrics, the
// family's glyph table for that size and the renderer of the style. Every
// text the game measures or draws goes through one. Fonts are shared: ask
// FontFamily::GetFont (or the font registry) rather than building one.
// Texts are UTF-16 units given as pointer and count; they need not end in 0.
class Font : public Object {
    KEST_METAINFO(Font, Object)
public:
    // Keeps the family alive. size is in pixels.
    Font(std::shared_ptr<FontFamily> family, const FontStyle& style, int32_t size);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontMetrics& GetMetrics() const { return m_metrics; }
    const GlyphTable* GetGlyphTable() const { return m_glyphs; }
    const std::shared_ptr<FontFamily>& GetFamily() const { return m_family; }
    FontTextRenderer* GetRenderer() const { return m_renderer.get(); }
    // Replaces the renderer chosen at construction (tools and tests).
    void SetRenderer(std::unique_ptr<FontTextRenderer> renderer);
    const StringT<char>& GetStyleName() const { return m_styleName; }
    // The line height of the scaled metrics.
    float GetLineHeight() const { return m_metrics.height; }

    const Glyph* FindGlyph(uint32_t code) const;
    bool HasGlyph(uint32_t code) const { return FindGlyph(code) != nullptr; }
    // The glyph's advance, else the family's fallback advance (unscaled).
    float GetAdvance(uint32_t code) const;
    // GetAdvance plus the glyph's kerning before next.
    float GetAdvanceBefore(uint32_t code, uint32_t next) const;

    // Width of one line: positive advances plus spacing between characters.
    // Allocates nothing.
    float MeasureTextWidth(const char16_t* text, int32_t count) const;
    // The same over 8-bit text, each byte sign-extended (plain ASCII only).
    float MeasureTextWidthUtf8(const char* bytes, int32_t count) const;
    // Appends the lines of the text for maxWidth (<= 0: no wrapping) and
    // returns the array's count. Stops at count or at a 0 unit.
    int32_t BreakLines(const char16_t* text, int32_t count, float maxWidth, Array<TextLine>& lines,
                       bool keepTrailingSpaces) const;
    // The same over the text's first count units (no 0 among them) with their
    // line-break analysis given (AnalyzeLineBreaks): the breaking alone, for
    // callers that keep an analysis and as the reference of BreakLines's
    // shortcuts.
    int32_t BreakAnalyzedLines(const char16_t* text, int32_t count, const char* actions, float maxWidth,
                               Array<TextLine>& lines, bool keepTrailingSpaces) const;
    float GetLinesHeight(int32_t lineCount) const;
    float MeasureTextHeight(const char16_t* text, int32_t count, float maxWidth) const;
    float MeasureTextHeightSpaced(const char16_t* text, int32_t count, float maxWidth, float extra) const;
    // Widest line (lines only at line feeds), rounded up.
    float MeasureMaxLineWidth(const char16_t* text, int32_t count) const;

    // Draw without wrapping; return the number of lines. flags: TextFlags.
    int32_t DrawText(Canvas& canvas, const char16_t* text, int32_t count, float x, float y, Color color,
                     int32_t flags, float extraLineSpacing);
    int32_t DrawTextAlpha(Canvas& canvas, const char16_t* text, int32_t count, float x, float y, int32_t alpha,
                          int32_t flags, float extraLineSpacing);
    // Left aligned with y the pen position.
    void DrawTextUtf8(Canvas& canvas, float x, float y, const char* bytes, int32_t count, Color color);
    // Return the number of lines; nothing for an empty text or rectangle.
    // No clipping.
    int32_t DrawTextInRect(Canvas& canvas, const char16_t* text, int32_t count, const RectF& rect, Color color,
                           int32_t flags, float extraLineSpacing, bool wrap);
    int32_t DrawTextInRectAlpha(Canvas& canvas, const char16_t* text, int32_t count, const RectF& rect,
                                int32_t alpha, int32_t flags, float extraLineSpacing, bool wrap);
    // Lines already broken for the rectangle's width (BreakLines), placed as
    // DrawTextInRect places them; for callers that keep their lines between
    // draws. Return the number of lines; nothing for no lines or an empty
    // rectangle.
    int32_t DrawLinesInRect(Canvas& canvas, const Array<TextLine>& lines, const RectF& rect, Color color,
                            int32_t flags, float extraLineSpacing);

    // The first pen y of n lines placed at y (DrawText) or in a rectangle
    // with top y and height h (inRect), and the rounded line step.
    float GetLineStep(float extraLineSpacing) const;
    float GetFirstPenY(int32_t lineCount, float y, float h, bool inRect, int32_t flags,
                       float extraLineSpacing) const;

    // The engine's default font for debug labels, or null. Not owned.
    static Font* GetDefault();
    static void SetDefault(Font* font);

private:
    int32_t DrawRuns(Canvas& canvas, const Array<TextLine>& lines, float x, float width, float firstY,
                     int32_t flags, float lineStep, bool inRect, Color color);

    std::shared_ptr<FontFamily> m_family;
    StringT<char> m_styleName;
    FontMetrics m_metrics;
    const GlyphTable* m_glyphs { nullptr };
    std::unique_ptr<FontTextRenderer> m_renderer;
    // Reused between draws so drawing does not allocate once warmed up.
    Array<TextLine> m_lines;
    Array<TextRun> m_runs;
};

using FontPtr = std::shared_ptr<Font>;

}
