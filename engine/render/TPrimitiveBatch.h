#pragma once

#include "engine/render/PrimitiveBatch.h"

namespace Kest {

// A primitive batch of one vertex format: the stride comes from the type.
template <class Vertex>
class TPrimitiveBatch : public PrimitiveBatch {
public:
    TPrimitiveBatch(RenderDevice* device, int32_t indexCapacity, int32_t vertexCapacity)
        : PrimitiveBatch(device, indexCapacity, vertexCapacity, static_cast<int32_t>(sizeof(Vertex)))
    {
    }
    ~TPrimitiveBatch() override = default;

    Vertex* AddVertices(int32_t kind, bool indexed, const uint16_t* indices, int32_t indexCount, int32_t vertexCount)
    {
        return static_cast<Vertex*>(Add(kind, indexed, indices, indexCount, vertexCount));
    }
};

}
