#pragma once

#include "engine/resources/FontStyle.h"
#include "engine/resources/FontTextRenderer.h"

#include <memory>
#include <vector>

namespace Kest {

class FontFamily;
class GlyphTable;

// Draws glyph-page text: every layer of the style is its own pass of
// textured quads through the canvas, first layer at the bottom.
class BitmapFontTextRenderer : public FontTextRenderer {
public:
    // Keeps its own copy of the style's layers: later changes to the family
    // do not reach fonts already made.
    BitmapFontTextRenderer(std::shared_ptr<FontFamily> family, const GlyphTable* glyphs, const FontStyle& style,
                           float spacing);
    ~BitmapFontTextRenderer() override;

    void Draw(const Array<TextRun>& runs, Canvas& canvas, Color color) override;

    // The draw colour times the layer colour, per channel.
    static Color CombineColors(Color layer, Color draw);

private:
    void DrawGlyphRun(const TextRun& run, const FontLayer& layer, Color color, float x, float y);

    std::shared_ptr<FontFamily> m_family;
    const GlyphTable* m_glyphs { nullptr };
    std::vector<FontLayer> m_layers;
    float m_spacing { 0.0f };
    Canvas* m_canvas { nullptr }; // valid during Draw only
};

}
