#include "engine/resources/SegmentMover.h"

#include "engine/resources/DirectionAngle.h"

#include <cmath>

namespace Kest {

void SegmentMover::Reset()
{
    *this = SegmentMover {};
}

void SegmentMover::SetSegment(const PointF& segmentFrom, const PointF& segmentTo)
{
    from = segmentFrom;
    to = segmentTo;
    current = segmentFrom;
    done = false;
}

void SegmentMover::Advance(float seconds)
{
    if (done)
        return;
    const float dx = to.x - current.x;
    const float dy = to.y - current.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A negative speed or time would walk away from the target (and divide by
    // zero on it): such a step does not move.
    float s = speed * seconds;
    if (!(s > 0.0f))
        s = 0.0f;
    if (s >= d && d <= 1.0f) {
        done = true;
        return;
    }
    if (s >= d) {
        current = to; // exactly, not within rounding of it
        return;
    }
    const float fraction = s / d;
    current.x += dx * fraction;
    current.y += dy * fraction;
}

float SegmentMover::GetHeading() const
{
    return GetDirectionAngle(current, to);
}

}
