#include "engine/render/AttachedObject.h"

#include "engine/resources/Model.h"
#include "engine/resources/Skeleton.h"

namespace Kest {

AttachedObject::AttachedObject(Skeleton* skeleton, const StringT<char>& jointName, const float offset[3])
{
    if (skeleton && !jointName.empty())
        m_joint = skeleton->FindJoint(jointName);
    for (int i = 0; i < 3; ++i)
        m_offset[i] = offset ? offset[i] : 0.0f;
}

void AttachedObject::UpdateTransform(const Matrix4& parentWorld, float visibility, int32_t drawMode,
                                     uint32_t modeColor)
{
    Matrix4 placed = parentWorld;
    if (m_joint) {
        float ratio[3];
        for (int i = 0; i < 3; ++i)
            ratio[i] = m_joint->scale[i] / m_joint->bindScale[i];
        Matrix4 joint;
        MakeJointMatrix(ratio, m_joint->rotation, m_joint->translation, joint.m);
        Matrix4 product;
        Matrix4::Multiply(product, joint, placed);
        placed = product;
    }
    Matrix4 offset;
    offset.At(3, 0) = m_offset[0];
    offset.At(3, 1) = m_offset[1];
    offset.At(3, 2) = m_offset[2];
    Matrix4 result;
    Matrix4::Multiply(result, offset, placed);
    ApplyTransform(result, visibility, drawMode, modeColor);
}

}
