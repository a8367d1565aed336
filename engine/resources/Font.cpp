#include "engine/resources/Font.h"

#include "engine/resources/BitmapFontTextRenderer.h"
#include "engine/resources/DistanceFieldTextRenderer.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontStyle.h"
#include "engine/text/Encoding.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Kest {

namespace {

Font* g_defaultFont = nullptr;

// The analysis buffer of each thread, kept between calls: breaking runs for
// every text drawn in a box, and a buffer per call would be a heap block each.
std::vector<char>& ActionBuffer(int32_t length)
{
    thread_local std::vector<char> buffer;
    if (buffer.size() < static_cast<size_t>(length))
        buffer.resize(static_cast<size_t>(length));
    return buffer;
}

// Units that force a break (line feed, vertical tab, form feed, carriage
// return, next line, line and paragraph separators) and surrogates, whose
// pairing the analysis decides.
bool NeedsAnalysis(char16_t unit)
{
    return unit == 0x0A || unit == 0x0B || unit == 0x0C || unit == 0x0D || unit == 0x85 || unit == 0x2028
        || unit == 0x2029 || (unit >= 0xD800 && unit <= 0xDFFF);
}

// Truncated toward zero, then an odd value one step toward zero.
float SnapEven(float value)
{
    auto whole = static_cast<int32_t>(value);
    if (whole % 2 != 0)
        whole += whole > 0 ? -1 : 1;
    return static_cast<float>(whole);
}

// The advance of code before next: the hot path of measuring and breaking,
// kept inline there (the fallback cannot change during one call).
inline float AdvanceBefore(const GlyphTable* glyphs, float fallback, uint32_t code, uint32_t next)
{
    const Glyph* glyph = glyphs ? glyphs->Find(code) : nullptr;
    return glyph ? glyph->GetAdvance(next) : fallback;
}

Color WhiteWithAlpha(int32_t alpha)
{
    return Color(255, 255, 255, alpha & 0xFF);
}

}

Font::Font(std::shared_ptr<FontFamily> family, const FontStyle& style, int32_t size)
    : m_family(std::move(family))
    , m_styleName(style.name)
{
    const FontMetrics& base = m_family->GetBaseMetrics();
    // A family whose load failed has no base size; its fonts measure 0.
    const float t = base.size > 0.0f ? static_cast<float>(size) / base.size : 0.0f;
    m_metrics.size = static_cast<float>(size);
    m_metrics.height = t * base.height;
    m_metrics.ascent = t * base.ascent;
    m_metrics.spacing = t * base.spacing + style.spacing;
    m_metrics.vspacing = t * base.vspacing + style.leading;
    m_metrics.usize = t * base.usize;
    m_metrics.lsize = t * base.lsize;
    m_metrics.sdfSpread = base.sdfSpread;
    m_glyphs = m_family->GetGlyphTable(size);
    if (m_metrics.sdfSpread > 0.0f)
        m_renderer = std::make_unique<DistanceFieldTextRenderer>(m_family, m_glyphs, style, m_metrics, t);
    else
        m_renderer = std::make_unique<BitmapFontTextRenderer>(m_family, m_glyphs, style, m_metrics.spacing);
}

Font::~Font() = default;

void Font::SetRenderer(std::unique_ptr<FontTextRenderer> renderer)
{
    m_renderer = std::move(renderer);
}

const Glyph* Font::FindGlyph(uint32_t code) const
{
    return m_glyphs ? m_glyphs->Find(code) : nullptr;
}

float Font::GetAdvance(uint32_t code) const
{
    if (const Glyph* glyph = FindGlyph(code))
        return glyph->advance;
    return m_family ? m_family->GetFallbackAdvance() : 0.0f;
}

float Font::GetAdvanceBefore(uint32_t code, uint32_t next) const
{
    if (const Glyph* glyph = FindGlyph(code))
        return glyph->GetAdvance(next);
    return m_family ? m_family->GetFallbackAdvance() : 0.0f;
}

float Font::MeasureTextWidth(const char16_t* text, int32_t count) const
{
    const float fallback = m_family ? m_family->GetFallbackAdvance() : 0.0f;
    float width = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const float advance = AdvanceBefore(m_glyphs, fallback, text[i], i + 1 < count ? text[i + 1] : 0);
        if (advance > 0.0f)
            width += advance + m_metrics.spacing;
    }
    if (width > 0.0f)
        width -= m_metrics.spacing;
    return width;
}

float Font::MeasureTextWidthUtf8(const char* bytes, int32_t count) const
{
    auto unitAt = [bytes](int32_t i) {
        return static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(bytes[i]))));
    };
    float width = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const float advance = i + 1 < count ? GetAdvanceBefore(unitAt(i), unitAt(i + 1)) : GetAdvance(unitAt(i));
        if (advance > 0.0f)
            width += advance + m_metrics.spacing;
    }
    if (width > 0.0f)
        width -= m_metrics.spacing;
    return width;
}

int32_t Font::BreakLines(const char16_t* text, int32_t count, float maxWidth, Array<TextLine>& lines,
                         bool keepTrailingSpaces) const
{
    if (count <= 0 || !text)
        return 0;
    lines.Reserve(10);
    // Processing ends at the first 0 unit; the analysis then sees that end as
    // the end of the text and puts its mandatory break there.
    int32_t length = 0;
    while (length < count && text[length] != 0)
        ++length;
    if (length == 0)
        return lines.Count();

    // Two kinds of text leave the analysis, most of the cost of breaking, out
    // and mark every unit but the last unbreakable. One without forced breaks
    // that never reaches the width is one line whatever its break
    // opportunities; one of letters and digits alone has none to use.
    const float spacing = m_metrics.spacing;
    const float fallback = m_family ? m_family->GetFallbackAdvance() : 0.0f;
    bool fits = true;
    float prefix = 0.0f;
    for (int32_t i = 0; i < length && fits; ++i) {
        if (NeedsAnalysis(text[i])) {
            fits = false;
        } else if (maxWidth > 0.0f) {
            prefix += spacing + AdvanceBefore(m_glyphs, fallback, text[i], i + 1 < length ? text[i + 1] : 0);
            fits = prefix <= maxWidth;
        }
    }
    std::vector<char>& buffer = ActionBuffer(length);
    char* actions = buffer.data();
    if (fits || IsLettersAndDigitsOnly(text, length)) {
        std::fill(actions, actions + length - 1, static_cast<char>(LineBreakAction::None));
        actions[length - 1] = static_cast<char>(LineBreakAction::Mandatory);
    } else {
        AnalyzeLineBreaks(text, length, actions);
    }
    return BreakAnalyzedLines(text, length, actions, maxWidth, lines, keepTrailingSpaces);
}

int32_t Font::BreakAnalyzedLines(const char16_t* text, int32_t length, const char* actions, float maxWidth,
                                 Array<TextLine>& lines, bool keepTrailingSpaces) const
{
    if (length <= 0 || !text || !actions)
        return lines.Count();
    const float spacing = m_metrics.spacing;
    const float fallback = m_family ? m_family->GetFallbackAdvance() : 0.0f;
    auto advanceAt = [&](int32_t i) {
        return AdvanceBefore(m_glyphs, fallback, text[i], i + 1 < length ? text[i + 1] : 0);
    };

    auto emit = [&](int32_t start, int32_t unitCount, float width) {
        while (unitCount > 0) {
            const char16_t last = text[start + unitCount - 1];
            if (last > 32 || (keepTrailingSpaces && last == u' '))
                break;
            width -= advanceAt(start + unitCount - 1) + spacing;
            --unitCount;
        }
        if (unitCount > 0)
            lines.Add(TextLine { width, text + start, unitCount });
        else
            lines.Add(TextLine {});
    };

    bool wrap = maxWidth > 0.0f;
    int32_t lineStart = 0;
    int32_t wordStart = 0;
    int32_t lineCount = 0;
    float lineWidth = 0.0f;
    float wordWidth = 0.0f;
    bool overflowed = false;
    int32_t overflowIndex = 0;
    float overflowWordWidth = 0.0f;
    float overflowUnitWidth = 0.0f;

    int32_t i = 0;
    while (i < length) {
        const float advance = advanceAt(i);
        if (wrap && advance > maxWidth)
            wrap = false;
        wordWidth += spacing + advance;
        const auto action = static_cast<LineBreakAction>(actions[i]);
        if (action == LineBreakAction::InsideChar) {
            ++i;
            continue;
        }
        if (action != LineBreakAction::Mandatory) {
            if (wrap && !overflowed && lineWidth + wordWidth > maxWidth) {
                overflowed = true;
                overflowIndex = i;
                overflowUnitWidth = spacing + advance;
                overflowWordWidth = wordWidth - overflowUnitWidth;
            }
            if (action == LineBreakAction::None) {
                ++i;
                continue;
            }
        }

        int32_t resume = 0;
        if (!overflowed) {
            lineCount += i - wordStart + 1;
            lineWidth += wordWidth;
            wordWidth = 0.0f;
            wordStart = i + 1;
            if (action == LineBreakAction::Allowed) {
                ++i;
                continue;
            }
            emit(lineStart, lineCount, lineWidth);
            resume = i + 1;
        } else if (lineCount > 0 && wordWidth <= maxWidth) {
            emit(lineStart, lineCount, lineWidth);
            resume = wordStart;
        } else if (lineCount > 0) {
            emit(lineStart, lineCount + overflowIndex - wordStart, lineWidth + overflowWordWidth);
            resume = overflowIndex;
        } else if (overflowIndex > lineStart) {
            emit(lineStart, overflowIndex - wordStart, overflowWordWidth);
            resume = overflowIndex;
        } else {
            // Spacing alone pushed the line's first character over the width:
            // the line takes that character, or the text would never advance.
            emit(lineStart, overflowIndex + 1 - lineStart, overflowUnitWidth);
            resume = overflowIndex + 1;
        }

        while (resume < length && (text[resume] == u' ' || text[resume] == u'\t'))
            ++resume;
        lineStart = resume;
        wordStart = resume;
        lineCount = 0;
        lineWidth = 0.0f;
        wordWidth = 0.0f;
        overflowed = false;
        i = resume;
    }
    return lines.Count();
}

float Font::GetLinesHeight(int32_t lineCount) const
{
    if (lineCount <= 0)
        return 0.0f;
    const float n = static_cast<float>(lineCount);
    return std::ceil((n - 1.0f) * m_metrics.vspacing + n * m_metrics.height);
}

float Font::MeasureTextHeight(const char16_t* text, int32_t count, float maxWidth) const
{
    Array<TextLine> lines;
    return GetLinesHeight(BreakLines(text, count, maxWidth, lines, false));
}

float Font::MeasureTextHeightSpaced(const char16_t* text, int32_t count, float maxWidth, float extra) const
{
    Array<TextLine> lines;
    const int32_t lineCount = BreakLines(text, count, maxWidth, lines, false);
    if (lineCount <= 0)
        return 0.0f;
    const float n = static_cast<float>(lineCount);
    return std::ceil((n - 1.0f) * (m_metrics.vspacing + extra) + n * m_metrics.height);
}

float Font::MeasureMaxLineWidth(const char16_t* text, int32_t count) const
{
    if (count > 0 && std::find(text, text + count, u'\n') != text + count) {
        Array<TextLine> lines;
        BreakLines(text, count, -1.0f, lines, false);
        float widest = 0.0f;
        for (const TextLine& line : lines)
            widest = std::max(widest, line.width);
        return std::ceil(widest);
    }
    return std::ceil(MeasureTextWidth(text, count));
}

float Font::GetLineStep(float extraLineSpacing) const
{
    return std::round(m_metrics.vspacing + m_metrics.height + extraLineSpacing);
}

float Font::GetFirstPenY(int32_t lineCount, float y, float h, bool inRect, int32_t flags,
                         float extraLineSpacing) const
{
    const float lineStep = GetLineStep(extraLineSpacing);
    const float t = std::floor((m_metrics.lsize + m_metrics.usize) * 0.5f);
    const float d = std::floor(t - m_metrics.ascent);
    const float total = std::floor(static_cast<float>(lineCount - 1) * lineStep + t);
    if ((flags & TEXT_ALIGN_VCENTER) == TEXT_ALIGN_VCENTER)
        return inRect ? std::round((h - total) * 0.5f) + y + d : y - total * 0.5f + d;
    if (flags & TEXT_ALIGN_BOTTOM)
        return inRect ? h + y - total + d : y - total + d;
    if (!(flags & TEXT_PEN_Y))
        return y + std::floor(m_metrics.usize - m_metrics.ascent);
    return y;
}

int32_t Font::DrawRuns(Canvas& canvas, const Array<TextLine>& lines, float x, float width, float firstY,
                       int32_t flags, float lineStep, bool inRect, Color color)
{
    m_runs.Clear();
    m_runs.Reserve(lines.Count());
    float penY = firstY;
    const int32_t horizontal = flags & TEXT_ALIGN_HCENTER;
    for (const TextLine& line : lines) {
        float lineX = x;
        if (inRect) {
            if (horizontal == TEXT_ALIGN_HCENTER)
                lineX = std::round((width - line.width) * 0.5f) + x;
            else if (horizontal == TEXT_ALIGN_RIGHT)
                lineX = std::round(width - line.width) + x;
        } else {
            if (horizontal == TEXT_ALIGN_HCENTER)
                lineX = x - std::round(line.width * 0.5f);
            else if (horizontal == TEXT_ALIGN_RIGHT)
                lineX = x - std::round(line.width);
        }
        if (flags & TEXT_SNAP_EVEN) {
            lineX = SnapEven(lineX);
            penY = SnapEven(penY);
        }
        m_runs.Add(TextRun { lineX, penY, line.text, line.count });
        penY += lineStep;
    }
    if (m_renderer)
        m_renderer->Draw(m_runs, canvas, color);
    return lines.Count();
}

int32_t Font::DrawText(Canvas& canvas, const char16_t* text, int32_t count, float x, float y, Color color,
                       int32_t flags, float extraLineSpacing)
{
    if (count <= 0 || !text)
        return 0;
    m_lines.Clear();
    const int32_t lineCount = BreakLines(text, count, 0.0f, m_lines, false);
    if (lineCount == 0)
        return 0;
    const float firstY = GetFirstPenY(lineCount, y, 0.0f, false, flags, extraLineSpacing);
    return DrawRuns(canvas, m_lines, x, 0.0f, firstY, flags, GetLineStep(extraLineSpacing), false, color);
}

int32_t Font::DrawTextAlpha(Canvas& canvas, const char16_t* text, int32_t count, float x, float y, int32_t alpha,
                            int32_t flags, float extraLineSpacing)
{
    return DrawText(canvas, text, count, x, y, WhiteWithAlpha(alpha), flags, extraLineSpacing);
}

void Font::DrawTextUtf8(Canvas& canvas, float x, float y, const char* bytes, int32_t count, Color color)
{
    if (!bytes || count <= 0)
        return;
    const StringT<char16_t> wide = Utf8ToWide(bytes, count);
    DrawText(canvas, wide.c_str(), wide.size(), x, y, color, TEXT_ALIGN_LEFT | TEXT_PEN_Y, 0.0f);
}

int32_t Font::DrawTextInRect(Canvas& canvas, const char16_t* text, int32_t count, const RectF& rect, Color color,
                             int32_t flags, float extraLineSpacing, bool wrap)
{
    if (count <= 0 || !text || rect.width <= 0.0f || rect.height <= 0.0f)
        return 0;
    m_lines.Clear();
    if (wrap)
        BreakLines(text, count, rect.width, m_lines, false);
    else
        m_lines.Add(TextLine { MeasureTextWidth(text, count), text, count });
    return DrawLinesInRect(canvas, m_lines, rect, color, flags, extraLineSpacing);
}

int32_t Font::DrawLinesInRect(Canvas& canvas, const Array<TextLine>& lines, const RectF& rect, Color color,
                              int32_t flags, float extraLineSpacing)
{
    if (lines.IsEmpty() || rect.width <= 0.0f || rect.height <= 0.0f)
        return 0;
    const float firstY = GetFirstPenY(lines.Count(), rect.y, rect.height, true, flags, extraLineSpacing);
    return DrawRuns(canvas, lines, rect.x, rect.width, firstY, flags, GetLineStep(extraLineSpacing), true, color);
}

int32_t Font::DrawTextInRectAlpha(Canvas& canvas, const char16_t* text, int32_t count, const RectF& rect,
                                  int32_t alpha, int32_t flags, float extraLineSpacing, bool wrap)
{
    return DrawTextInRect(canvas, text, count, rect, WhiteWithAlpha(alpha), flags, extraLineSpacing, wrap);
}

Font* Font::GetDefault()
{
    return g_defaultFont;
}

void Font::SetDefault(Font* font)
{
    g_defaultFont = font;
}

}
