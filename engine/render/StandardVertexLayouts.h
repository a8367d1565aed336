#pragma once

#include "engine/render/VertexAttribute.h"

#include <vector>

namespace Kest {

// The vertex layouts of the built-in techniques.
struct StandardVertexLayouts {
    // Position (3 floats), colour (4 normalized bytes), texture coordinate 0
    // (2 floats): 24 bytes. Colour, texture, overlay, distance-field and
    // effect techniques.
    static const std::vector<VertexAttribute>& Standard();
    // The standard layout and texture coordinate 1 (2 floats): crossfades.
    static const std::vector<VertexAttribute>& TwoTexcoord();
    // Position, texture coordinate 0, bone indices 0 and 1, bone weights 0
    // and 1 (4 floats each): skinned models.
    static const std::vector<VertexAttribute>& Skinned();
};

}
