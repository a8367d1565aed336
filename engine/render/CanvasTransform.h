#pragma once

namespace Kest {

// A saved canvas transform: callers copy the canvas's transform into it before
// they move the origin and hand it back to Canvas::RestoreTransform afterwards.
// While hasMatrix is false only the translation counts.
struct CanvasTransform {
    bool hasMatrix { false };
    float translationX { 0.0f };
    float translationY { 0.0f };
    // Row-major 2D affine matrix in row-vector form:
    // x' = x*m[0] + y*m[3] + m[6], y' = x*m[1] + y*m[4] + m[7].
    float matrix[9] { 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f };
};

}
