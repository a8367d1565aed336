#pragma once

#include "engine/core/Color.h"

namespace Kest {

// One live particle of a particle emitter instance, stored by value. The
// emitter description gives it its starting state and advances it.
struct Particle {
    float life { 0.0f };      // seconds, drawn at birth
    float remaining { 0.0f }; // seconds left; the particle dies below 0
    float x { 0.0f };
    float y { 0.0f };
    float vx { 0.0f };
    float vy { 0.0f };
    float rotation { 0.0f };        // degrees
    float angularVelocity { 0.0f }; // degrees per second
    float size { 0.0f };            // drawn width, never below 0
    float sizeChange { 0.0f };      // units per second
    float opacity { 0.0f };
    Color color;
};

// One point of a trail's ribbon.
struct TrailPoint {
    float life { 0.0f };
    float remaining { 0.0f };
    float width { 0.0f };
    float widthChange { 0.0f };
    float opacity { 0.0f };
    Color color;
    float normalX { 0.0f }; // unit length or zero
    float normalY { 0.0f };
    float leftX { 0.0f };
    float leftY { 0.0f };
    float rightX { 0.0f };
    float rightY { 0.0f };
};

}
