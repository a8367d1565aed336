#pragma once

#include "engine/ui/UIAnimationTimeline.h"

#include <memory>
#include <vector>

namespace Kest {

// One keyframed animation: timelines that each drive one property of a
// widget. It lasts as long as its longest timeline.
class UIAnimation {
public:
    UIAnimation() = default;
    UIAnimation(const UIAnimation&) = delete;
    UIAnimation& operator=(const UIAnimation&) = delete;

    // Takes ownership; null is ignored.
    void AddTimeline(std::unique_ptr<UIAnimationTimeline> timeline)
    {
        if (!timeline)
            return;
        const float duration = timeline->GetDuration();
        if (duration > m_duration)
            m_duration = duration;
        m_timelines.push_back(std::move(timeline));
    }

    float GetDuration() const { return m_duration; }
    const std::vector<std::unique_ptr<UIAnimationTimeline>>& GetTimelines() const { return m_timelines; }

private:
    float m_duration { 0.0f };
    std::vector<std::unique_ptr<UIAnimationTimeline>> m_timelines;
};

}
