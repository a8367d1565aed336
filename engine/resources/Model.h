#pragma once

#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class IndexBuffer;
class VertexBuffer;

// One bone of a skinned mesh in its bind pose.
struct Bone {
    StringT<char> name;
    int32_t parent { -1 };
    float scale[3] { 1.0f, 1.0f, 1.0f };
    float rotation[4] { 0.0f, 0.0f, 0.0f, 1.0f }; // x, y, z, w
    float translation[3] { 0.0f, 0.0f, 0.0f };
};

// A 3 x 4 matrix: the first three columns of a row-vector 4 x 4 affine
// transform, row-major (the fourth column is always 0, 0, 0, 1).
struct Matrix3x4 {
    float m[4][3] {};
};

// A skinned mesh (type name "Model"): bones with their bind pose and inverse
// bind matrices, and the GPU buffers of its vertices and triangles.
class Model : public T3ResourceBase {
    KEST_METAINFO(Model, T3ResourceBase)
public:
    // Bytes per vertex: position 3, texture coordinate 2, joint indices 8 and
    // weights 8, all floats.
    static constexpr int32_t VertexSize = 84;

    Model() = default;
    ~Model() override;

    // The synchronous typed load of that name, without a group.
    static std::shared_ptr<Model> Get(const StringT<char>& name);

    int GetMemorySize() const override { return m_memorySize; }
    // Releases both buffers, the bones and their inverses; the file names stay.
    void Unload() override;

    void SetBones(std::vector<Bone> bones);
    void SetVertexBuffer(std::shared_ptr<VertexBuffer> buffer);
    void SetIndexBuffer(std::shared_ptr<IndexBuffer> buffer, int32_t firstIndex, int32_t indexCount);
    void SetModelFileName(const StringT<char>& name) { m_modelFileName = name; }
    void SetAnimationFileName(const StringT<char>& name) { m_animationFileName = name; }

    const std::vector<Bone>& GetBones() const { return m_bones; }
    const std::vector<Matrix3x4>& GetInverseBindMatrices() const { return m_inverseBind; }
    VertexBuffer* GetVertexBuffer() const { return m_vertexBuffer.get(); }
    IndexBuffer* GetIndexBuffer() const { return m_indexBuffer.get(); }
    int32_t GetFirstIndex() const { return m_firstIndex; }
    int32_t GetIndexCount() const { return m_indexCount; }
    const StringT<char>& GetModelFileName() const { return m_modelFileName; }
    const StringT<char>& GetAnimationFileName() const { return m_animationFileName; }

private:
    void UpdateMemorySize();

    std::vector<Bone> m_bones;
    std::vector<Matrix3x4> m_inverseBind;
    std::shared_ptr<VertexBuffer> m_vertexBuffer;
    std::shared_ptr<IndexBuffer> m_indexBuffer;
    int32_t m_firstIndex { 0 };
    int32_t m_indexCount { 0 };
    StringT<char> m_modelFileName;
    StringT<char> m_animationFileName;
    int32_t m_memorySize { 0 };
};

// The joint matrix of a pose in the row-vector convention: rows 0..2 are the
// rotation rows scaled by sx, sy, sz, row 3 the translation. The quaternion is
// used as it is, not normalised.
void MakeJointMatrix(const float scale[3], const float rotation[4], const float translation[3], float out[16]);

// The heap bytes a string holds: its capacity and terminator once it has left
// the inline block.
int32_t StringHeapBytes(const StringT<char>& text);

}
