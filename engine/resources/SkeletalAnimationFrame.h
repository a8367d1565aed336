#pragma once

#include <cstdint>

namespace Kest {

class SkeletalAnimation;

// Maps a playback clock in seconds to positions in an animation's frames.
class SkeletalAnimationFrame {
public:
    virtual ~SkeletalAnimationFrame() = default;

    virtual float GetPosition() const = 0;
    virtual float GetPreviousPosition() const = 0;
    virtual int32_t GetFrameIndex() const = 0;
    virtual int32_t GetNextFrameIndex() const = 0;
    virtual void Update(const SkeletalAnimation& animation, float previousTime, float currentTime, bool loop,
                        float speed) = 0;
};

// The usual mapping: looping wraps both times into one period, otherwise they
// are held within the animation.
class DefaultSkeletalAnimationFrame : public SkeletalAnimationFrame {
public:
    float GetPosition() const override { return m_position; }
    float GetPreviousPosition() const override { return m_previousPosition; }
    int32_t GetFrameIndex() const override { return ClampIndex(m_position); }
    int32_t GetNextFrameIndex() const override { return ClampIndex(m_position + 1.0f); }
    void Update(const SkeletalAnimation& animation, float previousTime, float currentTime, bool loop,
                float speed) override;

private:
    int32_t ClampIndex(float position) const;

    float m_position { 0.0f };
    float m_previousPosition { 0.0f };
    int32_t m_lastFrame { 0 };
};

}
