#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Texture;

// One named image cut out of a page texture of a texture atlas.
struct AtlasFrame {
    // The page's texture; empty until the atlas has its pages.
    std::shared_ptr<Texture> texture;
    // The frame's rectangle on its page, in page pixels.
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t w { 0 };
    int32_t h { 0 };
    // Size of the untrimmed image.
    float fullWidth { 0.0f };
    float fullHeight { 0.0f };
    // Where the kept pixels sit inside the untrimmed image, negated.
    float offsetX { 0.0f };
    float offsetY { 0.0f };
    // Size of the kept pixels.
    float width { 0.0f };
    float height { 0.0f };
    // Group name, "/" and frame name.
    StringT<char> name;
    int32_t page { 0 };
};

}
