#include "engine/resources/SkeletalAnimationFrame.h"

#include "engine/resources/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

namespace Kest {

void DefaultSkeletalAnimationFrame::Update(const SkeletalAnimation& animation, float previousTime, float currentTime,
                                           bool loop, float speed)
{
    m_lastFrame = animation.GetFrameCount() - 1;
    const float rate = static_cast<float>(animation.GetFramesPerSecond()) * speed;
    const float duration = static_cast<float>(m_lastFrame) / rate;
    if (loop) {
        if (currentTime > previousTime)
            previousTime = std::fmod(previousTime, duration);
        currentTime = std::fmod(currentTime, duration);
    } else {
        // Written out rather than std::clamp: an infinite or NaN duration must
        // not trip its precondition.
        previousTime = std::max(0.0f, std::min(previousTime, duration));
        currentTime = std::max(0.0f, std::min(currentTime, duration));
    }
    m_previousPosition = previousTime * rate;
    m_position = currentTime * rate;
}

int32_t DefaultSkeletalAnimationFrame::ClampIndex(float position) const
{
    // A NaN position (a period of 0) counts as the first frame.
    if (!(position > -2147483520.0f && position < 2147483520.0f))
        return position > 0.0f ? m_lastFrame : 0;
    int32_t index = static_cast<int32_t>(position);
    if (index < 0)
        index = 0;
    if (index > m_lastFrame)
        index = m_lastFrame;
    return index;
}

}
