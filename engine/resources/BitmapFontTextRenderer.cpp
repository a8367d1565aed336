#include "engine/resources/BitmapFontTextRenderer.h"

#include "engine/render/Canvas.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Glyph.h"
#include "engine/resources/Texture.h"

namespace Kest {

namespace {

int32_t CombineChannel(uint8_t layer, uint8_t draw)
{
    return static_cast<int32_t>(static_cast<float>(layer) / 255.0f * static_cast<float>(draw) / 255.0f * 255.0f);
}

}

BitmapFontTextRenderer::BitmapFontTextRenderer(std::shared_ptr<FontFamily> family, const GlyphTable* glyphs,
                                               const FontStyle& style, float spacing)
    : m_family(std::move(family))
    , m_glyphs(glyphs)
    , m_layers(style.layers)
    , m_spacing(spacing)
{
}

BitmapFontTextRenderer::~BitmapFontTextRenderer() = default;

Color BitmapFontTextRenderer::CombineColors(Color layer, Color draw)
{
    return Color(CombineChannel(layer.r, draw.r), CombineChannel(layer.g, draw.g), CombineChannel(layer.b, draw.b),
                 CombineChannel(layer.a, draw.a));
}

void BitmapFontTextRenderer::Draw(const Array<TextRun>& runs, Canvas& canvas, Color color)
{
    m_canvas = &canvas;
    for (const FontLayer& layer : m_layers) {
        // A page still loading is left out this time; the text appears once
        // it is drawn again after the load.
        if (!layer.texture || layer.texture->GetState() != ResourceState::Loaded)
            continue;
        const Color combined = CombineColors(layer.color, color);
        for (const TextRun& run : runs)
            if (run.count > 0)
                DrawGlyphRun(run, layer, combined, run.x + layer.offsetX, run.y + layer.offsetY);
    }
    m_canvas = nullptr;
}

void BitmapFontTextRenderer::DrawGlyphRun(const TextRun& run, const FontLayer& layer, Color color, float x, float y)
{
    const float fallbackAdvance = m_family ? m_family->GetFallbackAdvance() : 0.0f;
    const float fallbackHeight = m_family ? m_family->GetFallbackHeight() : 0.0f;
    for (int32_t i = 0; i < run.count; ++i) {
        const uint32_t next = i + 1 < run.count ? run.text[i + 1] : 0;
        const Glyph* glyph = m_glyphs ? m_glyphs->Find(run.text[i]) : nullptr;
        if (glyph) {
            m_canvas->DrawTextureRef(layer.texture, color,
                                     { x + glyph->offsetX, y + glyph->offsetY, glyph->drawnWidth, glyph->drawnHeight },
                                     { glyph->x, glyph->y, glyph->w, glyph->h });
            x += glyph->GetAdvance(next) + m_spacing;
        } else {
            m_canvas->DrawRectOutline(color, { x, y, fallbackAdvance - 1.0f, fallbackHeight });
            x += fallbackAdvance + m_spacing;
        }
    }
}

}
