#pragma once

#include <cstdint>
#include <memory>

namespace Kest {

class Texture;

// One look of a distance-field glyph: the field cut at its own radius with
// its own softness and colour, optionally shifted (a drop shadow).
struct DistanceFieldLayer {
    float color[4] { 0.0f, 0.0f, 0.0f, 0.0f }; // red, green, blue, alpha in 0..1
    float radius { 0.0f };    // reach outside the glyph outline, in field texels
    float penumbra { 0.0f };  // width of the soft edge, in field texels
    float smoothing { 0.0f }; // anti-aliasing width in screen pixels
    float offsetU { 0.0f };   // texture-coordinate shift; 0 for an unshifted layer
    float offsetV { 0.0f };
};

static_assert(sizeof(DistanceFieldLayer) == 9 * sizeof(float), "nine floats, as the text renderer fills them");

// What the distance-field technique draws a run of glyphs with. Layer 0 is
// the bottom of the stack.
struct DistanceFieldParams {
    static constexpr int32_t MaxLayers = 8;

    int32_t size { sizeof(DistanceFieldParams) };
    DistanceFieldLayer layers[MaxLayers];
    int32_t layerCount { 0 };
    // The glyph page; the field is in the alpha channel of its colour texture.
    // Shared so that the page cannot go away while the technique applies it.
    std::shared_ptr<Texture> texture;
    // Turns radius and penumbra into field units (value * 0.5 / spread).
    float spread { 1.0f };
    // Turns smoothing into field units (smoothing * 0.5 / scale * 0.5).
    float scale { 1.0f };
};

}
