#include "engine/render/StandardVertexLayouts.h"

#include "engine/render/RenderEnums.h"

namespace Kest {

namespace {

VertexAttribute Attribute(int32_t semantic, const char* name, int32_t type, int32_t count, bool normalized)
{
    VertexAttribute attribute;
    attribute.semantic = semantic;
    attribute.name = name;
    attribute.componentType = type;
    attribute.componentCount = count;
    attribute.normalized = normalized;
    return attribute;
}

}

const std::vector<VertexAttribute>& StandardVertexLayouts::Standard()
{
    static const std::vector<VertexAttribute> layout {
        Attribute(VertexSemantic::Position, "position", ComponentType::Float, 3, false),
        Attribute(VertexSemantic::Color0, "color", ComponentType::UnsignedByte, 4, true),
        Attribute(VertexSemantic::Texcoord0, "texcoord0", ComponentType::Float, 2, false),
    };
    return layout;
}

const std::vector<VertexAttribute>& StandardVertexLayouts::TwoTexcoord()
{
    static const std::vector<VertexAttribute> layout {
        Attribute(VertexSemantic::Position, "position", ComponentType::Float, 3, false),
        Attribute(VertexSemantic::Color0, "color", ComponentType::UnsignedByte, 4, true),
        Attribute(VertexSemantic::Texcoord0, "texcoord0", ComponentType::Float, 2, false),
        Attribute(VertexSemantic::Texcoord1, "texcoord1", ComponentType::Float, 2, false),
    };
    return layout;
}

const std::vector<VertexAttribute>& StandardVertexLayouts::Skinned()
{
    static const std::vector<VertexAttribute> layout {
        Attribute(VertexSemantic::Position, "position", ComponentType::Float, 3, false),
        Attribute(VertexSemantic::Texcoord0, "texcoord0", ComponentType::Float, 2, false),
        Attribute(VertexSemantic::Indices0, "indices0", ComponentType::Float, 4, false),
        Attribute(VertexSemantic::Indices1, "indices1", ComponentType::Float, 4, false),
        Attribute(VertexSemantic::Weights0, "weights0", ComponentType::Float, 4, false),
        Attribute(VertexSemantic::Weights1, "weights1", ComponentType::Float, 4, false),
    };
    return layout;
}

}
