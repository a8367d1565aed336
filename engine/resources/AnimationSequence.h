#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/resources/AnimationFrame.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <vector>

namespace Kest {

class Animation;
class Canvas;

// A named, ordered run of frames played at a frame rate.
class AnimationSequence {
public:
    AnimationSequence(Animation* owner, const StringT<char>& name, int32_t fps)
        : m_name(name)
        , m_fps(fps)
        , m_owner(owner)
    {
    }

    // Null without frames. Past the end: wraps with loop, holds the last frame
    // without; before the start: counts back from the end with loop, holds
    // the first without.
    const AnimationFrame* GetFrameAtTime(float time, bool loop) const;
    // The same index computation; -1 without frames.
    int32_t GetFrameIndex(float time, bool loop) const;
    // Seconds for one run; 0 when the rate is 0.
    float GetDuration() const;
    // Nothing for a null canvas or an index outside the frames. mirror flips
    // the frame horizontally around the drawing point.
    void DrawFrame(Canvas* canvas, int32_t index, float x, float y, Color color, bool applyOffset,
                   bool mirror) const;
    // The first frame of that exact name, or -1.
    int32_t FindFrameIndex(const StringT<char>& name) const;

    const StringT<char>& GetName() const { return m_name; }
    int32_t GetFps() const { return m_fps; }
    Animation* GetOwner() const { return m_owner; }
    std::vector<AnimationFrame>& GetFrames() { return m_frames; }
    const std::vector<AnimationFrame>& GetFrames() const { return m_frames; }
    int32_t GetFrameCount() const { return static_cast<int32_t>(m_frames.size()); }
    const RectF& GetBounds() const { return m_bounds; }
    void SetBounds(const RectF& bounds) { m_bounds = bounds; }

private:
    StringT<char> m_name;
    int32_t m_fps { 0 };
    std::vector<AnimationFrame> m_frames;
    RectF m_bounds;
    Animation* m_owner { nullptr };
};

}
