#pragma once

#include "engine/core/Color.h"
#include "engine/text/StringT.h"

#include <memory>
#include <vector>

namespace Kest {

class Texture;

// One drawing pass of a style: the glyphs from one texture in one colour,
// optionally shifted (a shadow) or cut at other distance-field edges.
struct FontLayer {
    StringT<char16_t> name;
    StringT<char> imageName;          // texture resource name
    std::shared_ptr<Texture> texture; // bound once the family has loaded; may stay empty
    Color color;
    float offsetX { 0.0f };
    float offsetY { 0.0f };
    float sdfRadius { 0.0f };
    float sdfPenumbra { 0.0f };
};

// A named look of a font family: its layers are drawn first to last.
struct FontStyle {
    StringT<char> name;
    float spacing { 0.0f }; // added to the font's spacing
    float leading { 0.0f }; // added to the font's vspacing
    std::vector<FontLayer> layers;
};

}
