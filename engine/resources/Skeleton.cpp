#include "engine/resources/Skeleton.h"

#include "engine/render/Matrix4.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/SkeletonAnimatorListener.h"
#include "engine/text/NameHash.h"

#include <cmath>
#include <cstring>

namespace Kest {

namespace {

void BlendRotation(const float* q0, const float* q1, float b, float* out)
{
    float d = q0[0] * q1[0] + q0[1] * q1[1] + q0[2] * q1[2] + q0[3] * q1[3];
    float sign = 1.0f;
    if (d < 0.0f) {
        d = -d;
        sign = -1.0f;
    }
    if (std::fabs(d - 1.0f) < 0.0001f || std::fabs(d) > 1.0f) {
        for (int i = 0; i < 4; ++i)
            out[i] = (1.0f - b) * q0[i] + sign * b * q1[i];
        return;
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float f0 = std::sin((1.0f - b) * theta) / s;
    const float f1 = sign * std::sin(b * theta) / s;
    for (int i = 0; i < 4; ++i)
        out[i] = q0[i] * f0 + q1[i] * f1;
}

}

Skeleton::Skeleton(std::shared_ptr<Model> model)
    : m_model(std::move(model))
{
    if (!m_model || !m_model->IsLoaded())
        return;
    const std::vector<Bone>& bones = m_model->GetBones();
    m_joints.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = bones[i];
        Joint& joint = m_joints[i];
        joint.name = bone.name;
        joint.nameHash = HashName(bone.name.c_str(), static_cast<size_t>(bone.name.size()));
        if (bone.parent >= 0 && static_cast<size_t>(bone.parent) < bones.size())
            joint.parent = &m_joints[static_cast<size_t>(bone.parent)];
        std::memcpy(joint.bindScale, bone.scale, sizeof(joint.bindScale));
        std::memcpy(joint.bindRotation, bone.rotation, sizeof(joint.bindRotation));
        std::memcpy(joint.bindTranslation, bone.translation, sizeof(joint.bindTranslation));
        std::memcpy(joint.scale, bone.scale, sizeof(joint.scale));
        std::memcpy(joint.rotation, bone.rotation, sizeof(joint.rotation));
        std::memcpy(joint.translation, bone.translation, sizeof(joint.translation));
    }
}

Skeleton::~Skeleton() = default;

void Skeleton::Bind(const SkeletalAnimation& animation)
{
    m_bindings.clear();
    for (const auto& [hash, keys] : animation.GetTracks()) {
        if (keys.empty())
            continue;
        for (Joint& candidate : m_joints) {
            if (candidate.nameHash == hash) {
                m_bindings.push_back({ &keys, &candidate });
                break;
            }
        }
    }
    m_boundAnimation = &animation;
    m_boundGeneration = animation.GetGeneration();
}

void Skeleton::ApplyAnimation(const SkeletalAnimation& animation, const SkeletalAnimationFrame& frame)
{
    m_dirty = true;
    // The generation tells another animation, or new tracks, apart.
    if (m_boundAnimation != &animation || m_boundGeneration != animation.GetGeneration())
        Bind(animation);
    const int32_t i0 = frame.GetFrameIndex();
    const int32_t i1 = frame.GetNextFrameIndex();
    const float t = frame.GetPosition();
    const float b = i0 != i1 ? t - std::floor(t) : 0.0f;
    for (const Binding& binding : m_bindings) {
        const std::vector<SkeletalKey>& keys = *binding.keys;
        Joint* joint = binding.joint;
        const size_t last = keys.size() - 1;
        const SkeletalKey& k0 = keys[i0 < 0 || static_cast<size_t>(i0) > last ? last : static_cast<size_t>(i0)];
        const SkeletalKey& k1 = keys[i1 < 0 || static_cast<size_t>(i1) > last ? last : static_cast<size_t>(i1)];
        for (int c = 0; c < 3; ++c) {
            joint->scale[c] = (1.0f - b) * k0.scale[c] + b * k1.scale[c];
            joint->translation[c] = (1.0f - b) * k0.translation[c] + b * k1.translation[c];
        }
        BlendRotation(k0.rotation, k1.rotation, b, joint->rotation);
    }
}

void Skeleton::FireEvents(const SkeletalAnimation& animation, const SkeletalAnimationFrame& frame,
                          SkeletonAnimatorListener& listener) const
{
    const float previous = frame.GetPreviousPosition();
    const float current = frame.GetPosition();
    for (const SkeletalEvent& event : animation.GetEvents()) {
        const float e = static_cast<float>(event.frame);
        const bool fires = current >= previous ? (previous <= e && e < current) : (e >= previous || e <= current);
        if (fires)
            listener.OnAnimationEvent(animation, event);
    }
}

Joint* Skeleton::FindJoint(const StringT<char>& name)
{
    const size_t length = static_cast<size_t>(name.size());
    for (Joint& joint : m_joints) {
        const size_t jointLength = static_cast<size_t>(joint.name.size());
        if (jointLength >= length
            && std::memcmp(joint.name.c_str() + (jointLength - length), name.c_str(), length) == 0)
            return &joint;
    }
    return nullptr;
}

void Skeleton::UpdatePalette() const
{
    const size_t count = m_joints.size();
    for (auto& rows : m_rows)
        rows.resize(count * 4);
    const std::vector<Matrix3x4>* inverses = m_model ? &m_model->GetInverseBindMatrices() : nullptr;
    static const Matrix3x4 identity { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 0, 0, 0 } } };
    for (size_t i = 0; i < count; ++i) {
        const Joint& joint = m_joints[i];
        const Matrix3x4& inverse = inverses && i < inverses->size() ? (*inverses)[i] : identity;
        float pose[16];
        MakeJointMatrix(joint.scale, joint.rotation, joint.translation, pose);
        // Both are affine (fourth columns 0, 0, 0, 1), so the product's
        // column c is row r of the inverse times column c of the pose, plus
        // the pose's translation on the last row.
        for (int c = 0; c < 3; ++c) {
            float* out = &m_rows[c][i * 4];
            for (int row = 0; row < 4; ++row) {
                const float* in = inverse.m[row];
                out[row] = in[0] * pose[c] + in[1] * pose[4 + c] + in[2] * pose[8 + c] + (row == 3 ? pose[12 + c] : 0.0f);
            }
        }
    }
    m_dirty = false;
}

int32_t Skeleton::GetBoneCount() const
{
    if (m_dirty)
        UpdatePalette();
    return static_cast<int32_t>(m_joints.size());
}

const float* Skeleton::GetBoneRows0() const
{
    if (m_dirty)
        UpdatePalette();
    return m_rows[0].data();
}

const float* Skeleton::GetBoneRows1() const
{
    if (m_dirty)
        UpdatePalette();
    return m_rows[1].data();
}

const float* Skeleton::GetBoneRows2() const
{
    if (m_dirty)
        UpdatePalette();
    return m_rows[2].data();
}

}
