#include "engine/resources/SkeletonAnimator.h"

#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/Skeleton.h"

namespace Kest {

SkeletonAnimator::SkeletonAnimator(Skeleton* skeleton)
    : m_skeleton(skeleton)
{
}

SkeletonAnimator::~SkeletonAnimator() = default;

void SkeletonAnimator::NotifyStarted(const std::shared_ptr<SkeletalAnimation>& animation)
{
    // Held here: a listener may replace the queue that owned it.
    const std::shared_ptr<SkeletalAnimation> held = animation;
    m_listeners.Notify([&](SkeletonAnimatorListener& listener) { listener.OnAnimationStarted(*held); });
}

void SkeletonAnimator::NotifyFinished(const std::shared_ptr<SkeletalAnimation>& animation)
{
    const std::shared_ptr<SkeletalAnimation> held = animation;
    m_listeners.Notify([&](SkeletonAnimatorListener& listener) { listener.OnAnimationFinished(*held); });
}

void SkeletonAnimator::Play(const std::shared_ptr<SkeletalAnimation>& animation, bool loop)
{
    if (!animation)
        return;
    if (!m_queue.empty()) {
        const std::shared_ptr<SkeletalAnimation> old = m_queue.front().animation;
        m_queue.clear();
        if (old)
            NotifyFinished(old);
    }
    m_clock.SetElapsed(0.0f);
    m_queue.push_back({ animation, 0.0f, loop, 0.0f });
    NotifyStarted(animation);
}

void SkeletonAnimator::Enqueue(const std::shared_ptr<SkeletalAnimation>& animation, bool loop, float delay)
{
    if (animation)
        m_queue.push_back({ animation, delay, loop, 0.0f });
}

void SkeletonAnimator::Update()
{
    if (!m_queue.empty())
        Advance(m_clock.GetElapsed(), m_queue.front().previousTime);
}

void SkeletonAnimator::FinishCurrent()
{
    if (m_queue.empty())
        return;
    const std::shared_ptr<SkeletalAnimation> finished = m_queue.front().animation;
    if (finished)
        NotifyFinished(finished);
    // A listener may have emptied the queue meanwhile.
    if (!m_queue.empty() && m_queue.front().animation == finished)
        m_queue.pop_front();
}

void SkeletonAnimator::Advance(float t, float previous)
{
    if (m_queue.empty() || !m_queue.front().animation)
        return;
    const float diff = t - previous;
    {
        Entry& head = m_queue.front();
        if (head.delay > 0.0f) {
            head.delay -= diff;
            head.previousTime = t;
            if (head.delay > 0.0f)
                return;
            m_clock.SetElapsed(0.0f);
            head.delay = 0.0f;
            head.previousTime = 0.0f;
            t = 0.0f;
            NotifyStarted(head.animation);
            if (m_queue.empty())
                return;
        }
    }
    Entry& head = m_queue.front();
    Entry* next = m_queue.size() > 1 ? &m_queue[1] : nullptr;
    if (head.loop) {
        if (next) {
            next->delay -= diff;
            if (next->delay <= 0.0f) {
                m_clock.SetElapsed(0.0f);
                t = 0.0f;
                NotifyStarted(next->animation);
                FinishCurrent();
            }
        }
    } else {
        float limit = head.animation->GetDuration();
        if (next && next->delay < 0.0f)
            limit += next->delay;
        if (t >= limit) {
            if (!next || next->delay > 0.0f) {
                ApplyPose(head, previous, t);
                // Event listeners may have replaced the queue.
                if (m_queue.empty())
                    return;
                next = m_queue.size() > 1 ? &m_queue[1] : nullptr;
            }
            m_clock.SetElapsed(0.0f);
            t = 0.0f;
            if (next) {
                if (next->delay > 0.0f) {
                    FinishCurrent();
                    return;
                }
                if (next->animation)
                    NotifyStarted(next->animation);
            }
            FinishCurrent();
        }
    }
    if (!m_queue.empty()) {
        ApplyPose(m_queue.front(), previous, t);
        if (!m_queue.empty())
            m_queue.front().previousTime = t;
    }
}

void SkeletonAnimator::ApplyPose(const Entry& entry, float previous, float t)
{
    if (!m_skeleton || !entry.animation)
        return;
    const std::shared_ptr<SkeletalAnimation> animation = entry.animation;
    m_frame.Update(*animation, previous, t, entry.loop, 1.0f);
    m_skeleton->ApplyAnimation(*animation, m_frame);
    m_skeleton->FireEvents(*animation, m_frame, *this);
}

void SkeletonAnimator::OnAnimationEvent(const SkeletalAnimation& animation, const SkeletalEvent& event)
{
    m_listeners.Notify([&](SkeletonAnimatorListener& listener) { listener.OnAnimationEvent(animation, event); });
}

}
