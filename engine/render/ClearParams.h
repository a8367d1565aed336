#pragma once

#include <cstdint>

namespace Kest {

// What RenderDevice::Clear clears and to which values.
struct ClearParams {
    bool clearColor { false };
    bool clearDepth { false };
    bool clearStencil { false };
    uint8_t color[4] { 0, 0, 0, 0 }; // red, green, blue, alpha
    float depth { 1.0f };
    int32_t stencil { 0 };
};

}
