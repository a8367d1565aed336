#pragma once

namespace Kest {

class SkeletalAnimation;
struct SkeletalEvent;

// Hears what a skeleton animator plays: starts, ends and the named frames
// passed. Every notification does nothing unless overridden.
class SkeletonAnimatorListener {
public:
    virtual ~SkeletonAnimatorListener() = default;

    virtual void OnAnimationStarted(const SkeletalAnimation& animation) {}
    virtual void OnAnimationFinished(const SkeletalAnimation& animation) {}
    virtual void OnAnimationEvent(const SkeletalAnimation& animation, const SkeletalEvent& event) {}
};

}
