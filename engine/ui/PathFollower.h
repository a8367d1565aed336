#pragma once

#include "engine/core/Array.h"
#include "engine/core/Geometry.h"
#include "engine/resources/SegmentMover.h"

#include <cstdint>
#include <functional>

namespace Kest {

// Walks a position along a polyline, one straight segment at a time, forward
// from the first point or backward from the last. The owner sets the speed
// (it may change every frame), calls Advance with the frame time and reads the
// position; onNextSegment lets a walking character turn when a corner is reached.
// A plain value: the walking actions hold one each.
class PathFollower {
public:
    // Restarts the walk on a copy of `points` (or on the follower's own points
    // when they are passed back in). Fewer than two points leave no path: Advance
    // does nothing and there is no destination. The speed is kept.
    void SetPath(const Array<PointF>& points, bool reversed);
    void Advance(float seconds);
    void SetSpeed(float unitsPerSecond) { m_segment.SetSpeed(unitsPerSecond); }

    // Stays valid as long as the follower lives.
    const PointF* GetPosition() const { return &m_segment.current; }
    // The walk's last point, or null without a path.
    const PointF* GetDestination() const;
    // Degrees toward the current segment's end; -1 while standing on it.
    float GetHeading() const { return m_segment.GetHeading(); }
    bool IsFinished() const { return m_finished; }

    const Array<PointF>& GetPoints() const { return m_points; }
    bool IsReversed() const { return m_reversed; }

    // Called when a segment after the first begins (SetPath starts the first one
    // silently); not called when the walk ends. May be empty.
    std::function<void()> onNextSegment;

private:
    // The walk's point k: counted from the far end when walking backward.
    const PointF& WalkPoint(int32_t k) const;
    void StartSegment(int32_t index);

    Array<PointF> m_points;
    // Index in walk order of the point the current segment leads to; -1 without a path.
    int32_t m_segmentIndex { -1 };
    bool m_finished { false };
    SegmentMover m_segment;
    bool m_reversed { false };
};

}
