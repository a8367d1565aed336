#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

// Straight-line motion from one point to another at a settable speed, the
// step under every walking character's path. A plain value record.
struct SegmentMover {
    // All coordinates and the speed 0, not done.
    void Reset();
    // Starts a new segment at `from`; the speed is kept so a walk keeps its pace
    // from one segment to the next.
    void SetSegment(const PointF& segmentFrom, const PointF& segmentTo);
    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }

    // Moves `current` toward `to` by speed x seconds. A step that would
    // overshoot lands exactly on `to`; the segment counts as done only on a
    // step that could reach `to` while it is within one unit, so the caller
    // sees the end one step late and never past the point.
    void Advance(float seconds);

    const PointF& GetPosition() const { return current; }
    // Degrees toward `to` (see GetDirectionAngle); -1 once standing on it.
    float GetHeading() const;

    PointF from;
    PointF to;
    float speed { 0.0f };
    PointF current;
    bool done { false };
};

}
