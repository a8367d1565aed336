#include "engine/ui/PathFollower.h"

namespace Kest {

void PathFollower::SetPath(const Array<PointF>& points, bool reversed)
{
    // Passing the follower's own points back restarts the walk on them; copying
    // an array onto itself would empty it first.
    if (&points != &m_points)
        m_points = points;
    m_segmentIndex = -1;
    m_finished = false;
    m_reversed = reversed;
    if (m_points.Count() < 2)
        return;
    StartSegment(1);
}

void PathFollower::Advance(float seconds)
{
    if (m_finished || m_segmentIndex < 0)
        return;
    m_segment.Advance(seconds);
    if (!m_segment.done)
        return;
    if (m_segmentIndex >= m_points.Count() - 1) {
        // The position stays where the last segment left it, within a unit of the end.
        m_finished = true;
        return;
    }
    StartSegment(m_segmentIndex + 1);
    if (onNextSegment)
        onNextSegment();
}

const PointF* PathFollower::GetDestination() const
{
    if (m_segmentIndex < 0)
        return nullptr;
    return &WalkPoint(m_points.Count() - 1);
}

const PointF& PathFollower::WalkPoint(int32_t k) const
{
    return m_reversed ? m_points[m_points.Count() - 1 - k] : m_points[k];
}

void PathFollower::StartSegment(int32_t index)
{
    m_segmentIndex = index;
    // The new segment starts exactly on the waypoint, not where the last step stopped.
    m_segment.SetSegment(WalkPoint(index - 1), WalkPoint(index));
}

}
