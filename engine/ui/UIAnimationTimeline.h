#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kest {

class UIWidget;

// One animated property of a widget: keys in file order (expected in
// ascending time, never sorted) and, per key, the curve of the segment that
// starts there. A bezier curve is sampled into nine points when it is set, so
// playing it costs a binary search over the keys and a short scan.
class UIAnimationTimeline {
public:
    enum CurveKind : int32_t { CurveLinear = 0, CurveStepped = 1, CurveBezier = 2 };
    // Floats per key in the curve table: the kind, then nine (x, y) points.
    static constexpr int32_t CurveStride = 19;
    static constexpr int32_t CurvePoints = 9;

    // Every key starts zero and linear.
    explicit UIAnimationTimeline(int32_t keyCount);
    virtual ~UIAnimationTimeline();
    UIAnimationTimeline(const UIAnimationTimeline&) = delete;
    UIAnimationTimeline& operator=(const UIAnimationTimeline&) = delete;

    // The time of the last key (0 without keys).
    virtual float GetDuration() const = 0;
    // Writes the property's value at the time (seconds) into the widget.
    virtual void Apply(UIWidget& widget, float time) const = 0;

    int32_t GetKeyCount() const { return m_keyCount; }
    // A cubic bezier from (0, 0) to (1, 1) with the two control points.
    // Keys out of range are ignored.
    void SetCurve(int32_t key, float cx1, float cy1, float cx2, float cy2);
    void SetStepped(int32_t key);
    // The eased share of the segment starting at the key for a linear share
    // (clamped to 0..1): 0 for stepped, unchanged for linear.
    float GetCurvePercent(int32_t key, float percent) const;
    int32_t GetCurveKind(int32_t key) const;

    // Float index of the first key whose time exceeds the time, in frames of
    // `stride` floats with the time first. Meant for a time at or after the
    // first key and before the last.
    static int32_t FindKey(const std::vector<float>& frames, float time, int32_t stride);

protected:
    // The stride - 1 values after the time at that time into `values`; false
    // (nothing written) before the first key or without keys.
    bool Sample(const std::vector<float>& frames, int32_t stride, float time, float* values) const;

private:
    int32_t m_keyCount { 0 };
    std::vector<float> m_curves;
};

// A timeline whose keys are Stride floats each: the key's time, then the
// values the property takes there.
template<int32_t Stride>
class UIKeyedTimeline : public UIAnimationTimeline {
public:
    static constexpr int32_t FrameStride = Stride;

    explicit UIKeyedTimeline(int32_t keyCount)
        : UIAnimationTimeline(keyCount), m_frames(static_cast<size_t>(GetKeyCount()) * Stride, 0.0f)
    {
    }

    float GetDuration() const override { return m_frames.empty() ? 0.0f : m_frames[m_frames.size() - Stride]; }
    const std::vector<float>& GetFrames() const { return m_frames; }

protected:
    // The key's floats, or null for a key out of range.
    float* FrameAt(int32_t key)
    {
        if (key < 0 || key >= GetKeyCount())
            return nullptr;
        return m_frames.data() + static_cast<size_t>(key) * Stride;
    }
    // The Stride - 1 values at the time; false before the first key.
    bool SampleAt(float time, float* values) const { return Sample(m_frames, Stride, time, values); }

private:
    std::vector<float> m_frames;
};

}
