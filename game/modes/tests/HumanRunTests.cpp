#include "game/level/LevelScreenBase.h"
#include "game/modes/AtlantisHuman.h"
#include "game/modes/AtlantisHumanRun.h"
#include "game/modes/AtlantisPathFinder.h"
#include "game/modes/HumanRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kest;

namespace {

// A path finder that answers the path it was given, from the person's position.
class ScriptedPathFinder : public AtlantisPathFinder {
public:
    explicit ScriptedPathFinder(std::vector<PointF> rest) : m_rest(std::move(rest)) { }

    DynArray<PointF> FindPath(const AtlantisHuman& human, const PointF& target) override
    {
        ++calls;
        DynArray<PointF> path;
        path.Add(human.GetPosition());
        for (const PointF& point : m_rest)
            path.Add(point);
        return path;
    }

    int calls { 0 };

private:
    std::vector<PointF> m_rest;
};

class RecordingHuman : public AtlantisHuman {
public:
    void StartAlternativeMove(const PointF& target) override { alternativeTargets.push_back(target); }
    std::vector<PointF> alternativeTargets;
};

// One square is 10 x 10 level units, the grid at the level's origin.
class HumanRunTest : public ::testing::Test {
protected:
    HumanRunTest()
    {
        level.CreateGrid(20, 20);
        level.SetSquareMapping(10.0f, 0.0f, 0.0f, 10.0f, 0, 0);
        human.SetLevelScreen(&level);
        human.SetPosition({ 0.0f, 0.0f });
        human.SetRunLimit(5.0f);
    }

    ScriptedPathFinder* AddFinder(std::vector<PointF> rest)
    {
        auto finder = std::make_unique<ScriptedPathFinder>(std::move(rest));
        ScriptedPathFinder* raw = finder.get();
        level.AddComponent(std::move(finder));
        return raw;
    }

    LevelScreenBase level;
    RecordingHuman human;
};

}

TEST_F(HumanRunTest, WithoutALevelThereIsNoRun)
{
    human.SetLevelScreen(nullptr);
    EXPECT_EQ(CreateHumanRun(human, { 30.0f, 40.0f }), nullptr);
    EXPECT_TRUE(human.alternativeTargets.empty());
}

TEST_F(HumanRunTest, WithoutAPathFinderTheRunIsDirect)
{
    human.SetPosition({ 5.0f, 6.0f });
    auto run = CreateHumanRun(human, { 300.0f, 400.0f }); // far beyond the limit: no finder, no limit
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetHuman(), &human);
    EXPECT_EQ(run->GetFlag(), 0);
    ASSERT_EQ(run->GetPath().Count(), 2);
    EXPECT_EQ(run->GetPath()[0], (PointF { 5.0f, 6.0f }));
    EXPECT_EQ(run->GetPath()[1], (PointF { 300.0f, 400.0f }));
}

TEST_F(HumanRunTest, APathWithinTheRunLimitIsRunAndALongerOneIsWalkedOtherwise)
{
    struct Case { std::vector<PointF> rest; bool runs; };
    const Case cases[] = {
        { {}, true },                                   // one point: length 0
        { { { 30.0f, 40.0f } }, true },                 // exactly 5 squares
        { { { 30.0f, 0.0f }, { 30.0f, 30.0f } }, false },  // 6 squares
        { { { 30.0f, 40.0f }, { 30.0f, 41.0f } }, false }, // 5.1 squares
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest.size());
        LevelScreenBase fresh;
        fresh.CreateGrid(20, 20);
        fresh.SetSquareMapping(10.0f, 0.0f, 0.0f, 10.0f, 0, 0);
        auto finder = std::make_unique<ScriptedPathFinder>(c.rest);
        fresh.AddComponent(std::move(finder));
        human.SetLevelScreen(&fresh);
        human.alternativeTargets.clear();

        auto run = CreateHumanRun(human, { 30.0f, 40.0f });
        if (c.runs) {
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->GetFlag(), 1);
            EXPECT_EQ(run->GetPath().Count(), static_cast<int32_t>(c.rest.size()) + 1);
            EXPECT_TRUE(human.alternativeTargets.empty());
        } else {
            EXPECT_EQ(run, nullptr);
            ASSERT_EQ(human.alternativeTargets.size(), 1u);
            EXPECT_EQ(human.alternativeTargets[0], (PointF { 30.0f, 40.0f }));
        }
    }
}

TEST_F(HumanRunTest, ThePathFinderIsFoundByItsKind)
{
    ScriptedPathFinder* finder = AddFinder({ { 10.0f, 0.0f } });
    EXPECT_EQ(level.FindComponent(AtlantisPathFinder::StaticMetainfo()), finder);
    EXPECT_EQ(level.FindComponent(LevelScreenComponent::StaticMetainfo()), finder);
    auto run = CreateHumanRun(human, { 10.0f, 0.0f });
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(finder->calls, 1);
}
