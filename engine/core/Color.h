#pragma once

#include <cstdint>

namespace Kest {

// A colour as four bytes in the order red, green, blue, alpha.
struct Color {
    Color() = default;
    // Each value is clamped to 0..255 first, so arithmetic on components
    // (fades, tints) can overshoot without wrapping around.
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha);

    bool operator==(const Color&) const = default;

    uint8_t r { 0 };
    uint8_t g { 0 };
    uint8_t b { 0 };
    uint8_t a { 0 };
};

}
