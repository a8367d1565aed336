#pragma once

#include <cstdint>

namespace Kest {

class Texture;

// What the skinned technique draws a model with. A bone's transform is the
// affine 3 x 4 matrix of its three rows: the transformed x is the dot
// product of (x, y, z, 1) with row 0, y with row 1, z with row 2. Each rows
// pointer holds four floats per bone.
struct SkinnedParams {
    int32_t size { sizeof(SkinnedParams) };
    Texture* texture { nullptr }; // its colour texture is the model texture
    float overlayColor[4] { 1.0f, 1.0f, 1.0f, 1.0f };
    float diffuseColor[4] { 1.0f, 1.0f, 1.0f, 1.0f };
    int32_t boneCount { 0 };
    const float* boneRows[3] { nullptr, nullptr, nullptr };
};

}
