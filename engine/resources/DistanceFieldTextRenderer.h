#pragma once

#include "engine/render/DistanceFieldParams.h"
#include "engine/render/VertexFormats.h"
#include "engine/resources/FontMetrics.h"
#include "engine/resources/FontStyle.h"
#include "engine/resources/FontTextRenderer.h"

#include <memory>
#include <vector>

namespace Kest {

class FontFamily;
class GlyphTable;
class RenderTechnique;
struct Glyph;

// Draws distance-field text: all glyphs of one call go into one indexed
// triangle list, and the distance-field technique composes every layer of
// the style in that one draw. Needs the DistanceFieldTechniqueCache service.
class DistanceFieldTextRenderer : public FontTextRenderer {
public:
    // Position, colour (R, G, B, A bytes) and texel position, 24 bytes.
    using Vertex = VERTEX_XYZ_C_UV;

    DistanceFieldTextRenderer(std::shared_ptr<FontFamily> family, const GlyphTable* glyphs, const FontStyle& style,
                              const FontMetrics& metrics, float scale);
    ~DistanceFieldTextRenderer() override;

    void Draw(const Array<TextRun>& runs, Canvas& canvas, Color color) override;

    // What the last Draw handed to the technique.
    const DistanceFieldParams& GetParams() const { return m_params; }
    const std::vector<Vertex>& GetVertices() const { return m_vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    RenderTechnique* GetTechnique() const { return m_technique; }

    // sqrt(sx² + sy²) of the canvas transform; sqrt(2) without a matrix.
    static float TransformScale(const Canvas& canvas);

private:
    void AddGlyphQuad(const Glyph& glyph, float x, float y);

    std::shared_ptr<FontFamily> m_family;
    const GlyphTable* m_glyphs { nullptr };
    std::vector<FontLayer> m_layers;
    RenderTechnique* m_technique { nullptr }; // owned by the technique cache
    DistanceFieldParams m_params;
    float m_sdfSpread { 0.0f };
    float m_spacing { 0.0f };
    float m_scale { 1.0f };
    Canvas* m_canvas { nullptr }; // valid during Draw only
    Color m_color;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
};

}
