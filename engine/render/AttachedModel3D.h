#pragma once

#include "engine/render/AttachedObject.h"
#include "engine/text/StringT.h"

#include <memory>

namespace Kest {

class SkeletalAnimationDrawer;
class SkeletonAnimator;

// What a figure carries on a joint: a model with its texture and animation,
// hung on the joint whose name ends with jointName, at an offset.
struct AttachedModelDescription {
    StringT<char> model;
    StringT<char> joint;
    float offset[3] { 0.0f, 0.0f, 0.0f };
    StringT<char> texture;
    StringT<char> animation;
};

// A skinned model with its own skeleton, drawer and (when it has an
// animation) animator, fixed to a joint of its carrier.
class AttachedModel3D : public AttachedObject {
public:
    AttachedModel3D(Skeleton* carrier, const AttachedModelDescription& description);
    ~AttachedModel3D() override;

    void SetTime(float seconds) override;
    void DrawAttached(Canvas& canvas) override;
    void ApplyTransform(const Matrix4& world, float visibility, int32_t drawMode, uint32_t modeColor) override;

    Skeleton* GetSkeleton() const { return m_skeleton.get(); }
    SkeletalAnimationDrawer* GetDrawer() const { return m_drawer.get(); }
    SkeletonAnimator* GetAnimator() const { return m_animator.get(); }

private:
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<SkeletalAnimationDrawer> m_drawer;
    std::unique_ptr<SkeletonAnimator> m_animator;
};

}
