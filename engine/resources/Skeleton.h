#pragma once

#include "engine/resources/BoneSource.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Model;
class SkeletalAnimation;
class SkeletalAnimationFrame;
class SkeletonAnimatorListener;
struct SkeletalKey;

// One joint of a skeleton: its bind pose and its current pose. Joints are
// posed each by itself; the parent link is kept for lookups only.
struct Joint {
    StringT<char> name;
    uint32_t nameHash { 0 };
    const Joint* parent { nullptr };
    float bindScale[3] { 1.0f, 1.0f, 1.0f };
    float bindRotation[4] { 0.0f, 0.0f, 0.0f, 1.0f };
    float bindTranslation[3] { 0.0f, 0.0f, 0.0f };
    float scale[3] { 1.0f, 1.0f, 1.0f };
    float rotation[4] { 0.0f, 0.0f, 0.0f, 1.0f };
    float translation[3] { 0.0f, 0.0f, 0.0f };
};

// One drawn figure's pose over a shared model. It samples animations and
// serves the skinned effect one matrix per joint, recomputed lazily after a
// pose change.
class Skeleton : public BoneSource {
public:
    explicit Skeleton(std::shared_ptr<Model> model);
    ~Skeleton() override;
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void ApplyAnimation(const SkeletalAnimation& animation, const SkeletalAnimationFrame& frame);
    void FireEvents(const SkeletalAnimation& animation, const SkeletalAnimationFrame& frame,
                    SkeletonAnimatorListener& listener) const;

    // The first joint whose name ends with the given one; the first joint for
    // an empty name.
    Joint* FindJoint(const StringT<char>& name);

    void UpdatePalette() const;

    int32_t GetBoneCount() const override;
    const float* GetBoneRows0() const override;
    const float* GetBoneRows1() const override;
    const float* GetBoneRows2() const override;

    const std::shared_ptr<Model>& GetModel() const { return m_model; }
    std::vector<Joint>& GetJoints() { return m_joints; }
    const std::vector<Joint>& GetJoints() const { return m_joints; }
    bool IsPaletteDirty() const { return m_dirty; }

private:
    struct Binding {
        const std::vector<SkeletalKey>* keys { nullptr };
        Joint* joint { nullptr };
    };
    void Bind(const SkeletalAnimation& animation);

    std::shared_ptr<Model> m_model;
    std::vector<Joint> m_joints;
    // Which joint each track of the last sampled animation drives, found once
    // per animation instead of on every sample.
    const SkeletalAnimation* m_boundAnimation { nullptr };
    uint64_t m_boundGeneration { 0 };
    std::vector<Binding> m_bindings;
    mutable std::vector<float> m_rows[3];
    mutable bool m_dirty { true };
};

}
