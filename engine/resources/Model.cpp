#include "engine/resources/Model.h"

#include "engine/render/IndexBuffer.h"
#include "engine/render/Matrix4.h"
#include "engine/render/VertexBuffer.h"
#include "engine/resources/T3ResourceManager.h"

namespace Kest {

void MakeJointMatrix(const float s[3], const float q[4], const float t[3], float out[16])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[3][3] = {
        { 1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w },
        { 2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w },
        { 2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y },
    };
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c)
            out[row * 4 + c] = s[row] * r[row][c];
        out[row * 4 + 3] = 0.0f;
    }
    out[12] = t[0];
    out[13] = t[1];
    out[14] = t[2];
    out[15] = 1.0f;
}

int32_t StringHeapBytes(const StringT<char>& text)
{
    return text.capacity() >= 16 ? text.capacity() + 1 : 0;
}

Model::~Model() = default;

std::shared_ptr<Model> Model::Get(const StringT<char>& name)
{
    return std::dynamic_pointer_cast<Model>(T3ResourceManager::Instance().GetResource(StaticMetainfo(), name));
}

void Model::Unload()
{
    m_vertexBuffer.reset();
    m_indexBuffer.reset();
    m_bones.clear();
    m_bones.shrink_to_fit();
    m_inverseBind.clear();
    m_inverseBind.shrink_to_fit();
    m_memorySize = 0;
    SetState(ResourceState::Unloaded);
}

void Model::SetBones(std::vector<Bone> bones)
{
    m_bones = std::move(bones);
    m_inverseBind.assign(m_bones.size(), Matrix3x4 {});
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Matrix4 joint;
        MakeJointMatrix(m_bones[i].scale, m_bones[i].rotation, m_bones[i].translation, joint.m);
        Matrix4 inverse;
        Matrix4::Invert(inverse, joint);
        for (int row = 0; row < 4; ++row) {
            for (int c = 0; c < 3; ++c)
                m_inverseBind[i].m[row][c] = inverse.At(row, c);
        }
    }
    UpdateMemorySize();
}

void Model::SetVertexBuffer(std::shared_ptr<VertexBuffer> buffer)
{
    m_vertexBuffer = std::move(buffer);
    UpdateMemorySize();
}

void Model::SetIndexBuffer(std::shared_ptr<IndexBuffer> buffer, int32_t firstIndex, int32_t indexCount)
{
    m_indexBuffer = std::move(buffer);
    m_firstIndex = firstIndex;
    m_indexCount = indexCount;
    UpdateMemorySize();
}

void Model::UpdateMemorySize()
{
    int32_t size = 196 + StringHeapBytes(m_modelFileName) + StringHeapBytes(m_animationFileName);
    size += 48 * static_cast<int32_t>(m_inverseBind.capacity());
    size += 68 * static_cast<int32_t>(m_bones.capacity());
    for (const Bone& bone : m_bones)
        size += StringHeapBytes(bone.name);
    if (m_vertexBuffer)
        size += m_vertexBuffer->GetSize();
    if (m_indexBuffer)
        size += m_indexBuffer->GetSize();
    m_memorySize = size;
}

}
