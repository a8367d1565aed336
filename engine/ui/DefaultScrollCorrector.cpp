#include "engine/ui/DefaultScrollCorrector.h"

#include "engine/ui/ScrollController.h"

namespace Kest {

DefaultScrollCorrector::DefaultScrollCorrector(float startMargin, float endMargin)
    : m_startMargin(startMargin)
    , m_endMargin(endMargin)
{
}

DefaultScrollCorrector::~DefaultScrollCorrector() = default;

PointF DefaultScrollCorrector::Correct(float x, float y) const
{
    if (!m_controller)
        return {};
    const AxisState s = ReadAxisState(x, y);
    const float c = s.contentLength;
    const float v = s.viewportLength;
    float r = s.target.x;
    if (c > v) {
        const float lowest = v - c - m_endMargin;
        if (s.target.x > m_startMargin)
            r = m_startMargin;
        else if (lowest > s.target.x)
            r = lowest;
    } else {
        switch (m_controller->GetAlignment()) {
        case ScrollController::AlignBegin:
            r = 0.0f;
            break;
        case ScrollController::AlignCentre:
            r = (v - c) * 0.5f;
            break;
        case ScrollController::AlignEnd:
            r = v - c;
            break;
        default:
            break;
        }
    }
    return MakeResult(r, s);
}

}
