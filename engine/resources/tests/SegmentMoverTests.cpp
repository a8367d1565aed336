#include "engine/resources/SegmentMover.h"

#include <gtest/gtest.h>

using Kest::PointF;
using Kest::SegmentMover;

TEST(SegmentMover, SteppingTable)
{
    // One step from (0,0) toward (to, 0) at speed 10.
    struct Case { float to; float seconds; float expectedX; bool done; };
    const Case cases[] = {
        { 10.0f, 0.5f, 5.0f, false },  // part way
        { 10.0f, 1.0f, 10.0f, false }, // exactly reaches: lands, completes next time
        { 10.0f, 3.0f, 10.0f, false }, // overshoot lands exactly on the end
        { 1.0f, 0.1f, 0.0f, true },    // reachable and within one unit: done, not moved
        { 1.0f, 0.05f, 0.5f, false },  // within one unit but not reachable: moves
        { 1.5f, 1.0f, 1.5f, false },   // reachable but farther than one unit: lands
        { 0.0f, 0.0f, 0.0f, true },    // empty segment completes with no time at all
        { 10.0f, -1.0f, 0.0f, false }, // negative time does not walk away
    };
    for (const auto& c : cases) {
        SegmentMover m;
        m.SetSpeed(10);
        m.SetSegment(PointF { 0, 0 }, PointF { c.to, 0 });
        m.Advance(c.seconds);
        EXPECT_FLOAT_EQ(m.GetPosition().x, c.expectedX) << c.to << " " << c.seconds;
        EXPECT_FLOAT_EQ(m.GetPosition().y, 0.0f);
        EXPECT_EQ(m.done, c.done) << c.to << " " << c.seconds;
    }
}

TEST(SegmentMover, DoneStopsMovingUntilTheNextSegment)
{
    SegmentMover m;
    m.SetSpeed(4);
    m.SetSegment(PointF { 0, 0 }, PointF { 0, 0.5f });
    m.Advance(1);
    ASSERT_TRUE(m.done);
    m.Advance(1);
    EXPECT_FLOAT_EQ(m.current.y, 0.0f);

    m.SetSegment(PointF { 3, 3 }, PointF { 3, 7 });
    EXPECT_FALSE(m.done);
    EXPECT_FLOAT_EQ(m.speed, 4.0f); // kept across segments
    EXPECT_EQ(m.current, (PointF { 3, 3 }));
    EXPECT_FLOAT_EQ(m.GetHeading(), 270.0f);
    m.Advance(0.5f);
    EXPECT_EQ(m.current, (PointF { 3, 5 }));
}

TEST(SegmentMover, ResetClearsEverything)
{
    SegmentMover m;
    m.SetSpeed(3);
    m.SetSegment(PointF { 1, 2 }, PointF { 1, 2 });
    m.Advance(1);
    m.Reset();
    EXPECT_EQ(m.from, PointF {});
    EXPECT_EQ(m.to, PointF {});
    EXPECT_EQ(m.current, PointF {});
    EXPECT_FLOAT_EQ(m.speed, 0.0f);
    EXPECT_FALSE(m.done);
}

TEST(SegmentMover, MovesAlongTheDiagonal)
{
    SegmentMover m;
    m.SetSpeed(5);
    m.SetSegment(PointF { 0, 0 }, PointF { 30, 40 });
    m.Advance(2); // 10 of 50
    EXPECT_NEAR(m.current.x, 6.0f, 1e-5f);
    EXPECT_NEAR(m.current.y, 8.0f, 1e-5f);
}
