#pragma once

#include "engine/render/BlendMode.h"

#include <cstdint>

namespace Kest {

// Index formats of index buffers and client index data.
namespace IndexFormat {
constexpr int32_t Bits8 = 0;
constexpr int32_t Bits16 = 1;
constexpr int32_t Bits32 = 2;
}

// What a draw call assembles from its vertices; any other value draws nothing.
namespace PrimitiveKind {
constexpr int32_t Lines = 1;
constexpr int32_t Triangles = 2;
constexpr int32_t TriangleStrip = 3;
}

namespace ShaderKind {
constexpr int32_t Fragment = 0;
constexpr int32_t Vertex = 1;
}

// Culling of render states. The culled face is always the back face; the mode
// says which winding is the front.
namespace CullMode {
constexpr int32_t None = 0;
constexpr int32_t FrontCounterClockwise = 1; // clockwise triangles are culled
constexpr int32_t FrontClockwise = 2;        // counter-clockwise triangles are culled
}

// Codes of compare functions (depth and stencil tests).
namespace CompareFunction {
constexpr int32_t Never = 0;
constexpr int32_t Less = 1;
constexpr int32_t Equal = 2;
constexpr int32_t LessEqual = 3;
constexpr int32_t Greater = 4;
constexpr int32_t NotEqual = 5;
constexpr int32_t GreaterEqual = 6;
constexpr int32_t Always = 7;
}

namespace StencilOperation {
constexpr int32_t Keep = 0;
constexpr int32_t Zero = 1;
constexpr int32_t Replace = 2;
constexpr int32_t Increment = 3;
constexpr int32_t Decrement = 4;
constexpr int32_t IncrementWrap = 5;
constexpr int32_t DecrementWrap = 6;
constexpr int32_t Invert = 7;
}

// Component types of vertex attributes.
namespace ComponentType {
constexpr int32_t Byte = 1;
constexpr int32_t UnsignedByte = 2;
constexpr int32_t Short = 3;
constexpr int32_t UnsignedShort = 4;
constexpr int32_t Float = 5;
}

// Attribute locations every program binds before linking; a vertex
// attribute's semantic is one of them.
namespace VertexSemantic {
constexpr int32_t Position = 0;
constexpr int32_t Normal = 1;
constexpr int32_t Tangent = 2;
constexpr int32_t Color0 = 3;
constexpr int32_t Color1 = 4;
constexpr int32_t Texcoord0 = 5;
constexpr int32_t Texcoord1 = 6;
constexpr int32_t Weights0 = 7;
constexpr int32_t Weights1 = 8;
constexpr int32_t Indices0 = 9;
constexpr int32_t Indices1 = 10;
}

// The 4-bit codes of the blend word: bits 0-3 alpha destination factor, 4-7
// alpha source factor, 8-11 colour destination factor, 12-15 colour source
// factor, 16-19 alpha operation, 20-23 colour operation; a word of 0 turns
// blending off.
namespace BlendFactor {
constexpr uint32_t Zero = 0;
constexpr uint32_t One = 1;
constexpr uint32_t SrcColor = 2;
constexpr uint32_t SrcAlpha = 3;
constexpr uint32_t DstColor = 4;
constexpr uint32_t DstAlpha = 5;
constexpr uint32_t OneMinusSrcColor = 6;
constexpr uint32_t OneMinusSrcAlpha = 7;
constexpr uint32_t OneMinusDstColor = 8;
constexpr uint32_t OneMinusDstAlpha = 9;
}

namespace BlendOperation {
constexpr uint32_t Add = 0;
constexpr uint32_t Subtract = 1;
constexpr uint32_t ReverseSubtract = 2;
constexpr uint32_t Min = 3;
constexpr uint32_t Max = 4;
}

// The blend word with colour and alpha set apart (see BlendMode).
constexpr uint32_t MakeBlendWord(uint32_t colorOperation, uint32_t alphaOperation, uint32_t colorSource,
                                 uint32_t colorDestination, uint32_t alphaSource, uint32_t alphaDestination)
{
    return BlendMode::Separate(colorOperation, alphaOperation, colorSource, colorDestination, alphaSource,
                               alphaDestination)
        .GetWord();
}

}
