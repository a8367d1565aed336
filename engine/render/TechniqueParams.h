#pragma once

#include <cstdint>

namespace Kest {

class Texture;

// The parameter records of the built-in techniques. Each starts with its own
// size in bytes, which the techniques do not read. Texture resources may be
// null or not loaded yet; techniques bind what is present.

struct TextureParams {
    int32_t size { sizeof(TextureParams) };
    Texture* texture { nullptr };
};

struct OverlayParams {
    int32_t size { sizeof(OverlayParams) };
    Texture* texture { nullptr };
    uint8_t color[4] { 0, 0, 0, 0 }; // red, green, blue, alpha
};

struct CrossfadeParams {
    static constexpr int32_t ModeMix = 0;
    static constexpr int32_t ModeMask = 1;

    int32_t size { sizeof(CrossfadeParams) };
    Texture* textureA { nullptr };
    Texture* textureB { nullptr };
    float blendingFactor { 0.0f }; // 0 shows A, 1 shows B
    int32_t mode { ModeMix };
};

}
