#include "engine/resources/DistanceFieldTextRenderer.h"

#include "engine/render/DistanceFieldTechniqueCache.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/RenderServices.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Glyph.h"
#include "engine/resources/Texture.h"
#include "engine/core/ComponentContainer.h"

#include <cmath>

namespace Kest {

namespace {

// Text is drawn in logical pixels; the field's edge softness is judged on
// the physical screen.
float ScreenScale()
{
    return RenderServices::PixelScale();
}

}

DistanceFieldTextRenderer::DistanceFieldTextRenderer(std::shared_ptr<FontFamily> family, const GlyphTable* glyphs,
                                                     const FontStyle& style, const FontMetrics& metrics, float scale)
    : m_family(std::move(family))
    , m_glyphs(glyphs)
    , m_layers(style.layers)
    , m_sdfSpread(metrics.sdfSpread)
    , m_spacing(metrics.spacing)
    , m_scale(scale)
{
    Array<uint8_t> flags;
    for (const FontLayer& layer : m_layers)
        flags.Add(layer.offsetX != 0.0f || layer.offsetY != 0.0f ? 1 : 0);
    // Registered at start-up before any distance-field font is made.
    auto* cache = ComponentContainer<Object>::Instance().Find<DistanceFieldTechniqueCache>();
    if (cache)
        m_technique = cache->GetTechnique(flags);

    // Every layer samples the first layer's page; without a layer there is
    // no page and the technique draws nothing.
    const std::shared_ptr<Texture> page = m_layers.empty() ? nullptr : m_layers.front().texture;
    m_params.texture = page;
    m_params.spread = m_sdfSpread;
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(m_layers.size()), DistanceFieldParams::MaxLayers);
    m_params.layerCount = count;
    for (int32_t i = 0; i < count; ++i) {
        const FontLayer& layer = m_layers[static_cast<size_t>(i)];
        DistanceFieldLayer& out = m_params.layers[i];
        out.color[0] = layer.color.r / 255.0f;
        out.color[1] = layer.color.g / 255.0f;
        out.color[2] = layer.color.b / 255.0f;
        out.color[3] = layer.color.a / 255.0f;
        out.radius = layer.sdfRadius;
        out.penumbra = layer.sdfPenumbra;
        out.smoothing = 1.5f;
        if ((layer.offsetX != 0.0f || layer.offsetY != 0.0f) && page && page->GetWidth() > 0
            && page->GetHeight() > 0) {
            out.offsetU = layer.offsetX / static_cast<float>(page->GetWidth());
            out.offsetV = layer.offsetY / static_cast<float>(page->GetHeight());
        }
    }
}

DistanceFieldTextRenderer::~DistanceFieldTextRenderer() = default;

float DistanceFieldTextRenderer::TransformScale(const Canvas& canvas)
{
    const CanvasTransform& transform = canvas.GetTransform();
    float sx = 1.0f;
    float sy = 1.0f;
    if (transform.hasMatrix) {
        const float* m = transform.matrix;
        sx = std::copysign(std::sqrt(m[0] * m[0] + m[1] * m[1]), m[0]);
        sy = std::copysign(std::sqrt(m[3] * m[3] + m[4] * m[4]), m[4]);
    }
    return std::sqrt(sx * sx + sy * sy);
}

void DistanceFieldTextRenderer::Draw(const Array<TextRun>& runs, Canvas& canvas, Color color)
{
    m_canvas = &canvas;
    m_color = color;
    m_vertices.clear();
    m_indices.clear();
    const float fallbackAdvance = m_family ? m_family->GetFallbackAdvance() : 0.0f;
    const float fallbackHeight = m_family ? m_family->GetFallbackHeight() : 0.0f;
    for (const TextRun& run : runs) {
        float x = run.x;
        for (int32_t i = 0; i < run.count; ++i) {
            const uint32_t next = i + 1 < run.count ? run.text[i + 1] : 0;
            const Glyph* glyph = m_glyphs ? m_glyphs->Find(run.text[i]) : nullptr;
            if (glyph) {
                // 16-bit indices: a call beyond 16384 glyphs keeps its first ones.
                if (m_vertices.size() + 4 <= 65536)
                    AddGlyphQuad(*glyph, x + glyph->offsetX, run.y + glyph->offsetY);
                x += glyph->GetAdvance(next) + m_spacing;
            } else {
                canvas.DrawRectOutline(color, { x, run.y, fallbackAdvance - 1.0f, fallbackHeight });
                x += fallbackAdvance + m_spacing;
            }
        }
    }
    m_params.scale = TransformScale(canvas) * m_scale * m_sdfSpread * ScreenScale();
    // Without a loaded page the technique binds no program, and the draw
    // would go out with whatever program was bound before.
    const bool pageReady = m_params.texture && m_params.texture->GetState() == ResourceState::Loaded;
    if (m_technique && pageReady)
        canvas.DrawWithEffect(m_technique, &m_params, PrimitiveKind::Triangles, m_indices.data(),
                              static_cast<int32_t>(m_indices.size()), m_vertices.data(),
                              static_cast<int32_t>(m_vertices.size() * sizeof(Vertex)));
    m_canvas = nullptr;
}

void DistanceFieldTextRenderer::AddGlyphQuad(const Glyph& glyph, float x, float y)
{
    const auto base = static_cast<uint16_t>(m_vertices.size());
    const float w = glyph.drawnWidth;
    const float h = glyph.drawnHeight;
    m_vertices.push_back({ x, y, 0.0f, m_color, glyph.x, glyph.y });
    m_vertices.push_back({ x + w, y, 0.0f, m_color, glyph.x + glyph.w, glyph.y });
    m_vertices.push_back({ x + w, y + h, 0.0f, m_color, glyph.x + glyph.w, glyph.y + glyph.h });
    m_vertices.push_back({ x, y + h, 0.0f, m_color, glyph.x, glyph.y + glyph.h });
    for (uint16_t offset : { 0, 1, 2, 2, 3, 0 })
        m_indices.push_back(static_cast<uint16_t>(base + offset));
}

}
