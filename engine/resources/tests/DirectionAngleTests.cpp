#include "engine/resources/DirectionAngle.h"

#include <gtest/gtest.h>

using Kest::GetDirectionAngle;
using Kest::PointF;

TEST(DirectionAngle, ScreenCompassTable)
{
    struct Case { PointF from; PointF to; float degrees; };
    const Case cases[] = {
        { { 0, 0 }, { 5, 0 }, 0.0f },     // +x
        { { 0, 0 }, { 0, -5 }, 90.0f },   // up on screen
        { { 0, 0 }, { -5, 0 }, 180.0f },  // -x
        { { 0, 0 }, { 0, 5 }, 270.0f },   // down on screen
        { { 0, 0 }, { 3, -3 }, 45.0f },
        { { 0, 0 }, { -3, -3 }, 135.0f },
        { { 0, 0 }, { -3, 3 }, 225.0f },
        { { 0, 0 }, { 3, 3 }, 315.0f },
        { { 10, 10 }, { 10, 0 }, 90.0f }, // only the difference counts
        { { 2, 2 }, { 2, 2 }, -1.0f },    // coincident points: no direction
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetDirectionAngle(c.from, c.to), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(DirectionAngle, StaysBelowAFullTurn)
{
    // Almost straight along +x but a hair toward +y: the angle is just under 360
    // or folds to 0, never 360 itself.
    const float a = GetDirectionAngle(PointF { 0, 0 }, PointF { 1e6f, 1e-3f });
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
}
