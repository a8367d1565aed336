#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/SkeletonAnimatorListener.h"
#include "engine/time/Timer.h"

#include <deque>
#include <memory>

namespace Kest {

class Skeleton;

// Plays skeletal animations on a skeleton by its own clock: a queue of
// entries, each taking over after its delay (negative: overlapping the one
// before), and notifications of starts, ends and passed events.
class SkeletonAnimator : public SkeletonAnimatorListener {
public:
    struct Entry {
        std::shared_ptr<SkeletalAnimation> animation;
        float delay { 0.0f };
        bool loop { false };
        float previousTime { 0.0f };
    };

    explicit SkeletonAnimator(Skeleton* skeleton);
    ~SkeletonAnimator() override;
    SkeletonAnimator(const SkeletonAnimator&) = delete;
    SkeletonAnimator& operator=(const SkeletonAnimator&) = delete;

    // Replaces whatever plays: the old head is reported finished, then the new
    // animation started, at clock 0. A null animation changes nothing.
    void Play(const std::shared_ptr<SkeletalAnimation>& animation, bool loop);
    // Appends an entry that takes over after the one before it, delay seconds
    // after that one's end (or its loop's next hand-over).
    void Enqueue(const std::shared_ptr<SkeletalAnimation>& animation, bool loop, float delay);
    void SetTime(float seconds) { m_clock.SetElapsed(seconds); }
    void Update();
    void FinishCurrent();

    [[nodiscard]] TokenPtr<SkeletonAnimatorListener> AddListener(SkeletonAnimatorListener* listener)
    {
        return m_listeners.AddListener(listener);
    }

    const std::deque<Entry>& GetQueue() const { return m_queue; }
    const SkeletalAnimationFrame& GetFrameSource() const { return m_frame; }

    void OnAnimationEvent(const SkeletalAnimation& animation, const SkeletalEvent& event) override;

private:
    void Advance(float t, float previous);
    void ApplyPose(const Entry& entry, float previous, float t);
    void NotifyStarted(const std::shared_ptr<SkeletalAnimation>& animation);
    void NotifyFinished(const std::shared_ptr<SkeletalAnimation>& animation);

    AutoListenerList<SkeletonAnimatorListener> m_listeners;
    Skeleton* m_skeleton { nullptr };
    Timer m_clock;
    std::deque<Entry> m_queue;
    DefaultSkeletalAnimationFrame m_frame;
};

}
