#include "engine/ui/UIAnimationTimeline.h"

#include <cstddef>

namespace Kest {

UIAnimationTimeline::UIAnimationTimeline(int32_t keyCount)
    : m_keyCount(keyCount > 0 ? keyCount : 0),
      m_curves(static_cast<size_t>(m_keyCount) * CurveStride, 0.0f)
{
}

UIAnimationTimeline::~UIAnimationTimeline() = default;

void UIAnimationTimeline::SetCurve(int32_t key, float cx1, float cy1, float cx2, float cy2)
{
    if (key < 0 || key >= m_keyCount)
        return;
    // Forward differencing over ten equal steps of the curve parameter.
    const float ax = (cx2 - 2.0f * cx1) * 0.03f;
    const float ay = (cy2 - 2.0f * cy1) * 0.03f;
    const float bx = ((cx1 - cx2) * 3.0f + 1.0f) * 0.006f;
    const float by = ((cy1 - cy2) * 3.0f + 1.0f) * 0.006f;
    float ddx = 2.0f * ax + bx;
    float ddy = 2.0f * ay + by;
    float dx = cx1 * 0.3f + ax + bx * 0.16666667f;
    float dy = cy1 * 0.3f + ay + by * 0.16666667f;
    float x = dx;
    float y = dy;
    float* block = m_curves.data() + static_cast<size_t>(key) * CurveStride;
    block[0] = static_cast<float>(CurveBezier);
    for (int32_t i = 0; i < CurvePoints; ++i) {
        block[1 + 2 * i] = x;
        block[2 + 2 * i] = y;
        dx += ddx;
        dy += ddy;
        ddx += bx;
        ddy += by;
        x += dx;
        y += dy;
    }
}

void UIAnimationTimeline::SetStepped(int32_t key)
{
    if (key >= 0 && key < m_keyCount)
        m_curves[static_cast<size_t>(key) * CurveStride] = static_cast<float>(CurveStepped);
}

int32_t UIAnimationTimeline::GetCurveKind(int32_t key) const
{
    if (key < 0 || key >= m_keyCount)
        return CurveLinear;
    return static_cast<int32_t>(m_curves[static_cast<size_t>(key) * CurveStride]);
}

float UIAnimationTimeline::GetCurvePercent(int32_t key, float percent) const
{
    percent = percent < 0.0f ? 0.0f : (percent < 1.0f ? percent : 1.0f);
    const int32_t kind = GetCurveKind(key);
    if (kind == CurveStepped)
        return 0.0f;
    if (kind == CurveLinear)
        return percent;
    const float* block = m_curves.data() + static_cast<size_t>(key) * CurveStride;
    float previousX = 0.0f;
    float previousY = 0.0f;
    for (int32_t i = 0; i < CurvePoints; ++i) {
        const float x = block[1 + 2 * i];
        const float y = block[2 + 2 * i];
        if (x >= percent)
            return previousY + (y - previousY) * (percent - previousX) / (x - previousX);
        previousX = x;
        previousY = y;
    }
    return previousY + (1.0f - previousY) * (percent - previousX) / (1.0f - previousX);
}

int32_t UIAnimationTimeline::FindKey(const std::vector<float>& frames, float time, int32_t stride)
{
    if (stride <= 0)
        return 0;
    int32_t high = static_cast<int32_t>(frames.size()) / stride - 2;
    if (high < 0)
        return 0;
    if (high == 0)
        return stride;
    int32_t low = 0;
    int32_t current = high / 2;
    for (;;) {
        if (frames[static_cast<size_t>(current + 1) * stride] <= time)
            low = current + 1;
        else
            high = current;
        if (low == high)
            return (low + 1) * stride;
        current = (low + high) / 2;
    }
}

bool UIAnimationTimeline::Sample(const std::vector<float>& frames, int32_t stride, float time, float* values) const
{
    const int32_t keys = static_cast<int32_t>(frames.size()) / stride;
    if (keys == 0 || time < frames[0])
        return false;
    const int32_t valueCount = stride - 1;
    const size_t last = static_cast<size_t>(keys - 1) * stride;
    if (time >= frames[last]) {
        for (int32_t i = 0; i < valueCount; ++i)
            values[i] = frames[last + 1 + i];
        return true;
    }
    const int32_t next = FindKey(frames, time, stride) / stride;
    const size_t nextAt = static_cast<size_t>(next) * stride;
    const size_t previousAt = nextAt - stride;
    const float linear = 1.0f - (time - frames[nextAt]) / (frames[previousAt] - frames[nextAt]);
    const float percent = GetCurvePercent(next - 1, linear);
    for (int32_t i = 0; i < valueCount; ++i) {
        const float from = frames[previousAt + 1 + i];
        values[i] = from + (frames[nextAt + 1 + i] - from) * percent;
    }
    return true;
}

}
