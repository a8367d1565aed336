#include "game/level/IzmSquare.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/ConstructionSite.h"
#include "game/world/WalkingPaths.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Kest;

TEST(WalkingPaths, PathAngleTable)
{
    struct Case { PointF from; PointF to; float degrees; };
    const Case cases[] = {
        { { 3, 3 }, { 3, 3 }, -1.0f },    // equal points: no direction
        { { 0, 5 }, { 0, 0 }, 90.0f },    // b below a with dy > 0 (a.y > b.y)
        { { 5, 0 }, { 0, 0 }, 180.0f },   // b to the left at the same height
        { { 0, 0 }, { 5, 0 }, 0.0f },     // b to the right
        { { 0, 0 }, { 0, 5 }, 270.0f },
        { { 0, 0 }, { 1, -1 }, 45.0f },
        { { 1, 1 }, { 0, 0 }, 135.0f },
        { { 1, 0 }, { 0, 1 }, 225.0f },
        { { 0, 0 }, { 1, 1 }, 315.0f },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetPathAngle(c.from, c.to), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

TEST(WalkingPaths, DirectionQuadrantTable)
{
    struct Case { float degrees; int32_t quadrant; };
    const Case cases[] = {
        { 0.0f, 0 },   { 30.0f, 0 },  { 30.5f, 1 },  { 45.0f, 1 },  { 120.0f, 1 }, { 121.0f, 2 },
        { 180.0f, 2 }, { 210.0f, 2 }, { 211.0f, 3 }, { 300.0f, 3 }, { 301.0f, 0 }, { 330.0f, 0 },
        { 359.9f, 0 }, { -1.0f, 0 },  // no direction
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDirectionQuadrant(c.degrees), c.quadrant) << c.degrees;
}

TEST(WalkingPaths, PathLengthIsMeasuredInSquares)
{
    LevelScreenBase level;
    level.CreateGrid(10, 10);
    // An isometric mapping: one square is 40 wide and 20 high on the level.
    level.SetSquareMapping(20.0f, 10.0f, -20.0f, 10.0f, 100, 50);
    auto levelPoint = [](float i, float j) { return PointF { 20.0f * i - 20.0f * j + 100.0f, 10.0f * i + 10.0f * j + 50.0f }; };
    const PointF back = level.ScreenToGrid(levelPoint(3, 4).x, levelPoint(3, 4).y);
    EXPECT_NEAR(back.x, 3.0f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);

    struct Case { std::vector<std::pair<float, float>> squares; float length; };
    const Case cases[] = {
        { {}, 0.0f },
        { { { 2, 2 } }, 0.0f },                     // one point: always run
        { { { 0, 0 }, { 3, 4 } }, 5.0f },
        { { { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 2.5f } }, 4.5f },
    };
    for (const Case& c : cases) {
        DynArray<PointF> path;
        for (const auto& [i, j] : c.squares)
            path.Add(levelPoint(i, j));
        EXPECT_NEAR(GetPathLength(path, &level), c.length, 1e-4f) << c.squares.size();
        EXPECT_EQ(GetPathLength(path, nullptr), 0.0f);
    }
}

TEST(WalkingPaths, FreeCellsAroundAFootprint)
{
    LevelScreenBase level;
    level.CreateGrid(8, 8);
    ConstructionSite building;
    building.SetFootprint(2, 1);
    IzmSquare* cell = level.GetSquare(3, 3);
    cell->SetConstruction(&building, true);
    level.GetSquare(4, 3)->SetConstruction(&building, true);
    ConstructionSite other;
    level.GetSquare(2, 4)->SetOccupant(&other);   // occupied
    level.GetSquare(5, 2)->SetBlocked(true);
    level.GetSquare(5, 4)->SetPassable(false);

    DynArray<IzmSquare*> list;
    list.Add(level.GetSquare(0, 0)); // appended to, not replaced
    CollectFreeCellsAround(list, &level, cell, 1);
    std::vector<std::pair<int, int>> got;
    for (int32_t k = 1; k < list.Count(); ++k)
        got.emplace_back(list[k]->GetX(), list[k]->GetY());
    // x from 2 to 5, each column from y 4 down to 2; the building's own squares are not free.
    const std::vector<std::pair<int, int>> expected {
        { 2, 3 }, { 2, 2 }, { 3, 4 }, { 3, 2 }, { 4, 4 }, { 4, 2 }, { 5, 3 },
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(list[0], level.GetSquare(0, 0));

    // A lone cell, margin 0: itself when free; no grid or no cell: nothing.
    DynArray<IzmSquare*> lone;
    CollectFreeCellsAround(lone, &level, level.GetSquare(6, 6), 0);
    ASSERT_EQ(lone.Count(), 1);
    EXPECT_EQ(lone[0], level.GetSquare(6, 6));
    CollectFreeCellsAround(lone, nullptr, level.GetSquare(6, 6), 1);
    CollectFreeCellsAround(lone, &level, nullptr, 1);
    EXPECT_EQ(lone.Count(), 1);
}

TEST(WalkingPaths, CellsOutsideTheGridAreAskedAsTheGridAnswers)
{
    LevelScreenBase level;
    level.CreateGrid(3, 3);
    // At the corner, margin 1: the positions outside give the square at (0, 0) each time.
    DynArray<IzmSquare*> list;
    CollectFreeCellsAround(list, &level, level.GetSquare(0, 0), 1);
    int corner = 0;
    for (IzmSquare* square : list)
        corner += square == level.GetSquare(0, 0);
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(corner, 6); // five outside, and the cell itself

    // Negative rows are the extra squares; a missing one is the square at (0, 0).
    IzmSquare& extra = level.AddExtraSquare(1, -1);
    EXPECT_EQ(level.GetSquare(1, -1), &extra);
    EXPECT_EQ(level.GetSquare(2, -1), level.GetSquare(0, 0));
    EXPECT_EQ(level.GetSquare(3, 0), level.GetSquare(0, 0));
}
