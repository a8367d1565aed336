#include "engine/ui/MemoryScrollCorrector.h"

#include "engine/ui/ScrollController.h"

namespace Kest {

MemoryScrollCorrector::MemoryScrollCorrector(float startMargin, float endMargin)
    : m_startMargin(startMargin)
    , m_endMargin(endMargin)
{
}

MemoryScrollCorrector::~MemoryScrollCorrector() = default;

PointF MemoryScrollCorrector::Correct(float x, float y) const
{
    if (!m_controller)
        return {};
    const AxisState s = ReadAxisState(x, y);
    const float freeSpace = s.viewportLength - s.contentLength;
    const float half = freeSpace * 0.5f;
    float upper = m_startMargin;
    float endMargin = m_endMargin;
    if (half >= 0.0f) {
        upper += half;
        endMargin += half;
    }
    const float lower = freeSpace - endMargin;
    const float p = s.position.x;
    const float t = s.target.x;
    float r = t;
    if (t - p > 0.0f) {
        // Moving forward: only the upper bound matters.
        if (p > upper)
            r = p;
        else if (t > upper)
            r = upper;
    } else {
        if (lower > p)
            r = p;
        else if (lower > t)
            r = lower;
    }
    return MakeResult(r, s);
}

}
