#include "engine/ui/PathFollower.h"

#include <gtest/gtest.h>

#include <vector>

using Kest::Array;
using Kest::PathFollower;
using Kest::PointF;

namespace {

// (0,0) -> (10,0) -> (10,10): a right turn downward on screen.
Array<PointF> Corner()
{
    return Array<PointF> { { 0, 0 }, { 10, 0 }, { 10, 10 } };
}

void ExpectPoint(const PointF* p, float x, float y)
{
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->x, x);
    EXPECT_FLOAT_EQ(p->y, y);
}

}

TEST(PathFollower, NewFollowerHasNoPath)
{
    PathFollower f;
    EXPECT_EQ(f.GetDestination(), nullptr);
    EXPECT_FALSE(f.IsFinished());
    ExpectPoint(f.GetPosition(), 0, 0);
    f.SetSpeed(10);
    f.Advance(1);
    ExpectPoint(f.GetPosition(), 0, 0);
    EXPECT_FALSE(f.IsFinished());
}

TEST(PathFollower, FewerThanTwoPointsAreNoPath)
{
    const Array<PointF> paths[] = { {}, { { 5, 5 } } };
    for (const auto& path : paths) {
        for (bool reversed : { false, true }) {
            PathFollower f;
            int calls = 0;
            f.onNextSegment = [&] { ++calls; };
            f.SetSpeed(10);
            f.SetPath(path, reversed);
            f.Advance(5);
            f.Advance(5);
            EXPECT_EQ(f.GetDestination(), nullptr) << path.Count();
            EXPECT_FALSE(f.IsFinished()) << path.Count();
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(f.GetPoints().Count(), path.Count()); // the points are still taken
        }
    }
}

TEST(PathFollower, WalksForwardTurningAtTheCorner)
{
    PathFollower f;
    int calls = 0;
    float headingAtCall = 0;
    f.onNextSegment = [&] { ++calls; headingAtCall = f.GetHeading(); };
    f.SetPath(Corner(), false);
    f.SetSpeed(10);
    ExpectPoint(f.GetPosition(), 0, 0);
    ExpectPoint(f.GetDestination(), 10, 10);
    EXPECT_FLOAT_EQ(f.GetHeading(), 0.0f);
    EXPECT_EQ(calls, 0); // the first segment starts silently

    f.Advance(0.95f);
    ExpectPoint(f.GetPosition(), 9.5f, 0);
    EXPECT_EQ(calls, 0);

    // 0.5 left and reachable within one unit: the segment completes without
    // moving and the next one starts exactly on the waypoint.
    f.Advance(0.05f);
    ExpectPoint(f.GetPosition(), 10, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(headingAtCall, 270.0f);
    EXPECT_FLOAT_EQ(f.GetHeading(), 270.0f);
    EXPECT_FALSE(f.IsFinished());

    f.Advance(0.5f);
    ExpectPoint(f.GetPosition(), 10, 5);
    f.Advance(0.5f); // lands on the end
    ExpectPoint(f.GetPosition(), 10, 10);
    EXPECT_FALSE(f.IsFinished());
    EXPECT_FLOAT_EQ(f.GetHeading(), -1.0f); // standing on the segment's end
    f.Advance(0.0f); // the next step of any length completes it
    EXPECT_TRUE(f.IsFinished());
    EXPECT_EQ(calls, 1); // finishing is not a new segment

    f.Advance(3.0f);
    ExpectPoint(f.GetPosition(), 10, 10);
    EXPECT_TRUE(f.IsFinished());
    EXPECT_EQ(calls, 1);
}

TEST(PathFollower, OvershootLandsOnTheEndWithoutCompleting)
{
    PathFollower f;
    int calls = 0;
    f.onNextSegment = [&] { ++calls; };
    f.SetPath(Corner(), false);
    f.SetSpeed(10);
    f.Advance(2.0f); // twice the segment's length
    ExpectPoint(f.GetPosition(), 10, 0);
    EXPECT_EQ(calls, 0);
    f.Advance(0.0f);
    EXPECT_EQ(calls, 1);
    ExpectPoint(f.GetPosition(), 10, 0);
    EXPECT_FLOAT_EQ(f.GetHeading(), 270.0f);
}

TEST(PathFollower, WalksBackwardFromTheLastPoint)
{
    PathFollower f;
    int calls = 0;
    f.onNextSegment = [&] { ++calls; };
    f.SetPath(Corner(), true);
    f.SetSpeed(100);
    ExpectPoint(f.GetPosition(), 10, 10);
    ExpectPoint(f.GetDestination(), 0, 0);
    EXPECT_FLOAT_EQ(f.GetHeading(), 90.0f);
    EXPECT_TRUE(f.IsReversed());

    f.Advance(1); // lands on (10,0)
    f.Advance(1); // completes, turns toward (0,0)
    ExpectPoint(f.GetPosition(), 10, 0);
    EXPECT_FLOAT_EQ(f.GetHeading(), 180.0f);
    EXPECT_EQ(calls, 1);
    f.Advance(1);
    f.Advance(1);
    EXPECT_TRUE(f.IsFinished());
    ExpectPoint(f.GetPosition(), 0, 0);
    EXPECT_EQ(calls, 1);
}

TEST(PathFollower, EndsWithinOneUnitOfTheLastPoint)
{
    // Small steps stop short: once the rest is within a unit and reachable the
    // walk ends where it stands.
    PathFollower f;
    f.SetPath(Array<PointF> { { 0, 0 }, { 3, 4 } }, false);
    f.SetSpeed(1);
    int steps = 0;
    while (!f.IsFinished() && steps < 100) {
        f.Advance(0.7f);
        ++steps;
    }
    ASSERT_TRUE(f.IsFinished());
    const PointF* p = f.GetPosition();
    const float dx = 3 - p->x;
    const float dy = 4 - p->y;
    EXPECT_LE(dx * dx + dy * dy, 1.0f);
    EXPECT_GT(dx * dx + dy * dy, 0.0f);
    EXPECT_EQ(steps, 8); // 7 steps of 0.7 reach 4.9, the 8th finds 0.1 left
}

TEST(PathFollower, SpeedZeroOnlyCompletesEmptySegments)
{
    PathFollower f;
    int calls = 0;
    f.onNextSegment = [&] { ++calls; };
    // A repeated point makes an empty first segment.
    f.SetPath(Array<PointF> { { 2, 2 }, { 2, 2 }, { 8, 2 } }, false);
    f.Advance(1); // no speed set: only the empty segment completes
    EXPECT_EQ(calls, 1);
    ExpectPoint(f.GetPosition(), 2, 2);
    for (int i = 0; i < 5; ++i)
        f.Advance(1);
    ExpectPoint(f.GetPosition(), 2, 2);
    EXPECT_FALSE(f.IsFinished());
    EXPECT_EQ(calls, 1);
}

TEST(PathFollower, SpeedCarriesOverAndMayChangeEveryFrame)
{
    PathFollower f;
    f.SetPath(Array<PointF> { { 0, 0 }, { 100, 0 } }, false);
    f.SetSpeed(10);
    f.Advance(1);
    ExpectPoint(f.GetPosition(), 10, 0);
    f.SetSpeed(20);
    f.Advance(1);
    ExpectPoint(f.GetPosition(), 30, 0);
    // A new path keeps the speed.
    f.SetPath(Array<PointF> { { 0, 0 }, { 0, 100 } }, false);
    f.Advance(1);
    ExpectPoint(f.GetPosition(), 0, 20);
}

TEST(PathFollower, SetPathWithItsOwnPointsRestarts)
{
    PathFollower f;
    f.SetPath(Corner(), false);
    f.SetSpeed(100);
    for (int i = 0; i < 4; ++i)
        f.Advance(1);
    ASSERT_TRUE(f.IsFinished());
    const PointF* storage = f.GetPoints().Data();

    f.SetPath(f.GetPoints(), true);
    EXPECT_EQ(f.GetPoints().Data(), storage); // not copied
    EXPECT_EQ(f.GetPoints().Count(), 3);
    EXPECT_FALSE(f.IsFinished());
    ExpectPoint(f.GetPosition(), 10, 10);
    ExpectPoint(f.GetDestination(), 0, 0);
}

TEST(PathFollower, CopiesThePointsWithTheSourceGrowthStep)
{
    Array<PointF> source(4);
    for (int i = 0; i < 5; ++i)
        source.Add(PointF { float(i), 0 });
    PathFollower f;
    f.SetPath(source, false);
    source[4] = PointF { 99, 99 }; // the follower walks its own copy
    EXPECT_EQ(f.GetPoints().GrowStep(), 4);
    EXPECT_EQ(f.GetPoints().Capacity(), 8);
    ExpectPoint(f.GetDestination(), 4, 0);
}

TEST(PathFollower, CornerCallbackMayReadTheNewSegment)
{
    // A zig-zag: every corner reports the heading of the segment it starts.
    PathFollower f;
    std::vector<float> headings;
    f.onNextSegment = [&] { headings.push_back(f.GetHeading()); };
    f.SetPath(Array<PointF> { { 0, 0 }, { 10, 0 }, { 10, -10 }, { 0, -10 }, { 0, 0 } }, false);
    f.SetSpeed(1000);
    for (int i = 0; i < 20 && !f.IsFinished(); ++i)
        f.Advance(1);
    EXPECT_TRUE(f.IsFinished());
    EXPECT_EQ(headings, (std::vector<float> { 90.0f, 180.0f, 270.0f }));
}
