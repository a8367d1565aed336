#include "game/app/Game.h"
#include "game/services/Statistics.h"
#include "testsupport/game/StatisticsRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::StatisticsRecord;
using Kest::Testing::StatisticsRecorder;

namespace {

// Notes which listener saw which event, and can act from inside a fan-out.
class NamedListener : public StatisticsListener {
public:
    NamedListener(std::string name, std::vector<std::string>& seen)
        : m_name(std::move(name))
        , m_seen(seen)
    {
    }

    void OnCustomEvent(const StringT<char>& name, const ParamList&) override
    {
        m_seen.push_back(m_name + ":" + name.c_str());
        if (onEvent)
            onEvent();
    }

    std::function<void()> onEvent;

private:
    std::string m_name;
    std::vector<std::string>& m_seen;
};

}

TEST(StatisticsEvents, TableKeepsTheListenerOrder)
{
    struct Row { StatisticsOperation key; int number; const char* operation; const char* component; };
    const Row rows[] = {
#define ROW(Key, Number, Operation, ComponentOperation, Params, Args) \
    { StatisticsOperation::Key, Number, #Operation, #ComponentOperation },
        KEST_STATISTICS_EVENTS(ROW)
#undef ROW
    };
    ASSERT_EQ(std::size(rows), 2u);
    EXPECT_EQ(rows[0].number, 4);
    EXPECT_STREQ(rows[0].operation, "OnCustomEvent");
    EXPECT_STREQ(rows[0].component, "SendEvent");
    EXPECT_EQ(rows[1].number, 5);
    EXPECT_STREQ(rows[1].operation, "OnDevEvent");
    EXPECT_STREQ(rows[1].component, "SendDevEvent");
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(static_cast<int>(rows[i].key), rows[i].number);
}

TEST(Statistics, EachOperationReachesItsListenerSlotWithEveryParameter)
{
    Statistics statistics;
    StatisticsRecorder recorder(statistics);

    ParamList dev;
    dev.SetString("pack", "island_03");
    dev.SetInt("attempt", 2);
    dev.SetBool("background", true);
    statistics.SendDevEvent("assets.retry", dev);
    ParamList custom("id", "b17");
    statistics.SendEvent("building_loss", custom);

    const std::vector<StatisticsRecord>& records = recorder.GetRecords();
    ASSERT_EQ(records.size(), 2u);
    ASSERT_EQ(records[0].operation, StatisticsOperation::DevEvent);
    EXPECT_STREQ(records[0].operationName, "OnDevEvent");
    const auto& [devName, devParams] = records[0].Arguments<StatisticsOperation::DevEvent>();
    EXPECT_EQ(devName, "assets.retry");
    EXPECT_EQ(devParams.GetString("pack"), "island_03");
    EXPECT_EQ(devParams.GetInt("attempt"), 2);
    EXPECT_TRUE(devParams.GetBool("background", false));

    ASSERT_EQ(records[1].operation, StatisticsOperation::CustomEvent);
    const auto& [customName, customParams] = records[1].Arguments<StatisticsOperation::CustomEvent>();
    EXPECT_EQ(customName, "building_loss");
    EXPECT_EQ(customParams.GetString("id"), "b17");
    EXPECT_EQ(recorder.Find(StatisticsOperation::DevEvent).size(), 1u);
    EXPECT_EQ(recorder.Find(StatisticsOperation::CustomEvent).front(), &records[1]);
}

TEST(Statistics, RecordedParametersAreCopies)
{
    Statistics statistics;
    StatisticsRecorder recorder(statistics);
    ParamList params("step", "first");
    statistics.SendDevEvent("loading", params);
    params.SetString("step", "second");
    ASSERT_EQ(recorder.GetRecords().size(), 1u);
    EXPECT_EQ(std::get<1>(recorder.GetRecords()[0].Arguments<StatisticsOperation::DevEvent>()).GetString("step"), "first");
}

TEST(Statistics, ListenersAreCalledInRegistrationOrderOnce)
{
    Statistics statistics;
    std::vector<std::string> seen;
    NamedListener a("a", seen), b("b", seen);
    statistics.AddListener(&a);
    statistics.AddListener(&b);
    statistics.AddListener(&a); // already present
    statistics.AddListener(nullptr);
    EXPECT_EQ(statistics.GetListenerCount(), 2);
    statistics.SendEvent("x", ParamList());
    EXPECT_EQ(seen, (std::vector<std::string> { "a:x", "b:x" }));

    statistics.RemoveListener(&a);
    statistics.RemoveListener(&a); // absent
    statistics.RemoveListener(nullptr);
    EXPECT_EQ(statistics.GetListenerCount(), 1);
    statistics.SendEvent("y", ParamList());
    EXPECT_EQ(seen.back(), "b:y");
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Statistics, AListenerWithoutOverridesIgnoresEveryEvent)
{
    Statistics statistics;
    StatisticsListener silent;
    statistics.AddListener(&silent);
    statistics.SendEvent("x", ParamList());
    statistics.SendDevEvent("x", ParamList());
    EXPECT_EQ(statistics.GetListenerCount(), 1);
}

TEST(Statistics, ListenersChangedDuringAFanOut)
{
    Statistics statistics;
    std::vector<std::string> seen;
    NamedListener first("first", seen), second("second", seen), added("added", seen);
    statistics.AddListener(&first);
    statistics.AddListener(&second);
    // The first listener removes itself and the second, and adds a third: the
    // removed one is skipped, the added one reached, and the count drops at once.
    first.onEvent = [&] {
        statistics.RemoveListener(&first);
        statistics.RemoveListener(&second);
        EXPECT_EQ(statistics.GetListenerCount(), 0);
        statistics.AddListener(&added);
    };
    statistics.SendEvent("x", ParamList());
    EXPECT_EQ(seen, (std::vector<std::string> { "first:x", "added:x" }));
    EXPECT_EQ(statistics.GetListenerCount(), 1);
    seen.clear();
    statistics.SendEvent("y", ParamList());
    EXPECT_EQ(seen, (std::vector<std::string> { "added:y" }));
}

TEST(Statistics, AListenerMayRaiseAnotherEvent)
{
    Statistics statistics;
    std::vector<std::string> seen;
    NamedListener echo("echo", seen);
    StatisticsRecorder recorder(statistics);
    statistics.AddListener(&echo);
    bool raised = false;
    echo.onEvent = [&] {
        if (!raised) {
            raised = true;
            statistics.SendDevEvent("nested", ParamList());
        }
    };
    statistics.SendEvent("outer", ParamList());
    ASSERT_EQ(recorder.GetRecords().size(), 2u);
    EXPECT_EQ(recorder.GetRecords()[0].operation, StatisticsOperation::CustomEvent);
    EXPECT_EQ(recorder.GetRecords()[1].operation, StatisticsOperation::DevEvent);
}

TEST(Statistics, IsReachedThroughTheProcesssGame)
{
    EXPECT_EQ(GetStatistics(), nullptr);
    {
        Game game;
        Game::SetInstance(&game);
        EXPECT_EQ(GetStatistics(), nullptr);
        auto* statistics = new Statistics();
        ASSERT_TRUE(game.AddComponent(statistics));
        EXPECT_EQ(GetStatistics(), statistics);
        StatisticsRecorder recorder(*statistics);
        GetStatistics()->SendDevEvent("through.game", ParamList("k", "v"));
        ASSERT_EQ(recorder.GetRecords().size(), 1u);
        EXPECT_EQ(std::get<1>(recorder.GetRecords()[0].Arguments<StatisticsOperation::DevEvent>()).GetString("k"), "v");
        game.RemoveComponent(statistics);
        Game::SetInstance(nullptr);
        EXPECT_EQ(GetStatistics(), nullptr);
        Game::SetInstance(&game);
        game.AddComponent(statistics);
    }
    EXPECT_EQ(GetStatistics(), nullptr);
}
