#pragma once

#include <cstdint>

namespace Kest {

// Plain value records for positions and rectangles. Integer forms hold pixel
// or logical-unit positions that were already rounded; float forms hold
// positions before rounding.

struct PointI {
    int32_t x { 0 };
    int32_t y { 0 };

    bool operator==(const PointI&) const = default;
};

struct PointF {
    float x { 0.0f };
    float y { 0.0f };

    bool operator==(const PointF&) const = default;
};

struct RectI {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };

    bool operator==(const RectI&) const = default;
};

struct RectF {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };

    bool operator==(const RectF&) const = default;
};

}
