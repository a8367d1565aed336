#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Kest {

// One attribute of a vertex as a render state reads it. Attributes follow
// each other in list order; padding is the bytes that follow this attribute
// before the next one starts.
struct VertexAttribute {
    int32_t semantic { 0 };      // attribute location (VertexSemantic)
    std::string name;            // for people; the GL device does not read it
    int32_t componentType { 0 }; // ComponentType, 1 to 5
    int32_t componentCount { 0 }; // 1 to 4
    bool normalized { false };
    int32_t padding { 0 };

    auto operator<=>(const VertexAttribute&) const = default;
    bool operator==(const VertexAttribute&) const = default;
};

}
