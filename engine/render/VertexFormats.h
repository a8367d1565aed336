#pragma once

#include "engine/core/Color.h"

namespace Kest {

// The vertex of 2D geometry: position in pixels (z written as 0), colour and
// a texture coordinate in texels of the bound texture. Tightly packed, 24 bytes.
struct VERTEX_XYZ_C_UV {
    float x { 0.0f };
    float y { 0.0f };
    float z { 0.0f };
    Color color;
    float u { 0.0f };
    float v { 0.0f };
};

// The vertex of a quad that samples two textures at once (crossfades), 32 bytes.
struct VERTEX_XYZ_C_UV2 {
    float x { 0.0f };
    float y { 0.0f };
    float z { 0.0f };
    Color color;
    float u1 { 0.0f };
    float v1 { 0.0f };
    float u2 { 0.0f };
    float v2 { 0.0f };
};

static_assert(sizeof(VERTEX_XYZ_C_UV) == 24, "the standard vertex layout reads 24-byte vertices");
static_assert(sizeof(VERTEX_XYZ_C_UV2) == 32, "the crossfade vertex layout reads 32-byte vertices");

}
