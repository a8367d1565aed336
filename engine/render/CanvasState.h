#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Matrix4.h"

#include <cstdint>

namespace Kest {

// Blend words of the drawing context's blend kinds.
namespace CanvasBlend {
constexpr uint32_t Off = 0;
constexpr uint32_t Normal = 0x3737;   // source alpha, one minus source alpha
constexpr uint32_t Additive = 0x3131; // source alpha, one
constexpr uint32_t Multiply = 0x4040; // destination colour, zero
}

// Everything PushState saves and PopState brings back, copied whole.
struct CanvasState {
    uint32_t blend { CanvasBlend::Normal };
    // 0 plain; 1 to 7 pick the overlay technique's variant.
    int32_t drawMode { 0 };
    // Only the alpha byte is used: it scales the alpha of quads and lines.
    Color opacity { 255, 255, 255, 255 };
    Color modeColor;
    // Logical screen pixels; all four 0 means no clipping.
    RectF clip;
    CanvasTransform transform;
    Matrix4 projection2D;
    Matrix4 projection3D;
    Matrix4 view3D;
    // The matrices must be handed to the render globals again before the next draw.
    bool dirty { false };
};

}
