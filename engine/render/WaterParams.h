#pragma once

#include <cstdint>

namespace Kest {

class Texture;

// What a water effect hands its technique every draw.
struct WaterParams {
    int32_t size { sizeof(WaterParams) };
    float anim[4] { 0.0f, 0.0f, 0.0f, 0.0f }; // "u_anim"
    Texture* textures[3] { nullptr, nullptr, nullptr }; // units 0 to 2; may be null
};

}
