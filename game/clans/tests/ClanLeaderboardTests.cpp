#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/json/ParamList.h"
#include "game/app/Game.h"
#include "game/clans/ClanLeaderboard.h"
#include "game/services/Statistics.h"

#include "testsupport/JsonText.h"
#include "testsupport/TempDir.h"
#include "testsupport/game/StatisticsRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace Kest;
using Kest::Testing::RunCommand;
using Kest::Testing::StatisticsRecorder;
using Kest::Testing::TempDir;

namespace {

// The JSON document a Python expression gives, written by Python's json module.
std::unique_ptr<JsonObject> PythonJson(const std::string& expression)
{
    TempDir dir;
    const std::string path = dir / "leaderboard.json";
    dir.WriteFile("make.py", "import json, sys\njson.dump(" + expression + ", open(sys.argv[1], 'w', encoding='utf-8'), ensure_ascii=False)\n");
    EXPECT_EQ(RunCommand("python3 '" + (dir / "make.py") + "' '" + path + "'"), 0);
    auto file = File::OpenRead(StringT<char>(path.c_str()));
    EXPECT_NE(file, nullptr);
    auto root = file ? JsonTextReader::ReadStream(file.get()) : nullptr;
    EXPECT_NE(root, nullptr);
    return root;
}

const JsonObjectCollection* AsCollection(const std::unique_ptr<JsonObject>& root)
{
    return root && root->IsObject() ? static_cast<const JsonObjectCollection*>(root.get()) : nullptr;
}

ClanLeaderboard LoadFromPython(const std::string& expression)
{
    const auto root = PythonJson(expression);
    ClanLeaderboard board;
    board.Load(AsCollection(root));
    return board;
}

std::string SavedText(const ClanLeaderboard& board)
{
    auto json = JsonObjectCollection::Create();
    board.Save(json.get());
    return Testing::CompactJsonText(*json);
}

std::string CheckpointsExpression(int count)
{
    return "{'checkpoints': [{'id': i + 1, 'requiredScore': 10 * (i + 1)} for i in range(" + std::to_string(count)
        + ")]}";
}

ClanLeaderboard::Member MakeMember(const char* clanId, int32_t score, int32_t place)
{
    ClanLeaderboard::Member member;
    member.clanId = clanId;
    member.score = score;
    member.place = place;
    return member;
}

// A game with its statistics component, installed for the test's lifetime.
struct GameWithStatistics {
    GameWithStatistics()
    {
        statistics = new Statistics();
        game.AddComponent(statistics);
        Game::SetInstance(&game);
        recorder = std::make_unique<StatisticsRecorder>(*statistics);
    }
    ~GameWithStatistics()
    {
        recorder.reset();
        Game::SetInstance(nullptr);
    }

    Game game;
    Statistics* statistics { nullptr };
    std::unique_ptr<StatisticsRecorder> recorder;
};

}

TEST(ClanLeaderboard, LoadsAReplyWrittenByPython)
{
    const ClanLeaderboard board = LoadFromPython(R"({
        'tourneyId': 't-42', 'tourneyState': 'active', 'maxScore': 5000,
        'members': [
            {'clanId': 'c1', 'name': 'Öland Ёлки', 'icon': {'back': 'b3', 'mid': 'm1', 'over': 'o7'},
             'color': 'red', 'score': 1200, 'place': 2},
            {'clanId': 'c2', 'score': 1500, 'place': 1},
            {}
        ],
        'checkpoints': [{'id': 1, 'requiredScore': 100}, {'id': 2, 'requiredScore': 250}]
    })");
    EXPECT_EQ(board.tourneyId, StringT<char>("t-42"));
    EXPECT_EQ(board.tourneyState, StringT<char>("active"));
    EXPECT_EQ(board.maxScore, 5000);
    ASSERT_EQ(board.members.size(), 3u);
    const ClanLeaderboard::Member& first = board.members[0];
    EXPECT_EQ(first.clanId, StringT<char>("c1"));
    EXPECT_EQ(first.name, StringT<char16_t>(u"Öland Ёлки"));
    EXPECT_EQ(first.icon.back, StringT<char>("b3"));
    EXPECT_EQ(first.icon.mid, StringT<char>("m1"));
    EXPECT_EQ(first.icon.over, StringT<char>("o7"));
    EXPECT_EQ(first.color, StringT<char>("red"));
    EXPECT_EQ(first.score, 1200);
    EXPECT_EQ(first.place, 2);
    EXPECT_TRUE(board.members[1].icon.IsEmpty());
    EXPECT_EQ(board.members[2], ClanLeaderboard::Member {}); // missing fields stay empty or 0
    const std::vector<ClanLeaderboard::Checkpoint> expected { { 1, 100 }, { 2, 250 } };
    EXPECT_EQ(board.checkpoints, expected);

    // Loading again replaces everything; missing members give their defaults.
    ClanLeaderboard again = board;
    again.Load(AsCollection(PythonJson("{'tourneyId': 'next'}")));
    EXPECT_EQ(again.tourneyId, StringT<char>("next"));
    EXPECT_TRUE(again.tourneyState.IsEmpty());
    EXPECT_EQ(again.maxScore, 0);
    EXPECT_TRUE(again.members.empty());
    EXPECT_TRUE(again.checkpoints.empty());
}

TEST(ClanLeaderboard, CheckpointsStopWhenTheirIdsGoDown)
{
    struct Case {
        const char* ids;
        std::vector<int32_t> kept;
    };
    const Case cases[] = {
        { "[5, 3, 4]", { 5, 3, 4 } },   // the order check starts with the third
        { "[5, 6, 4]", { 5, 6 } },
        { "[0, 0, 2]", { 1, 1, 2 } },   // 0 is stored as 1
        { "[1, 0, 3]", { 1, 1, 3 } },
        { "[2, 2, 2]", { 2, 2, 2 } },   // equal ids continue
        { "[1, 2, -1]", { 1, 2, -1 } }, // compared as unsigned, -1 is the largest
        { "[1, -1, 3]", { 1, -1 } },
    };
    for (const Case& c : cases) {
        const ClanLeaderboard board
            = LoadFromPython("{'checkpoints': [{'id': i, 'requiredScore': 7} for i in " + std::string(c.ids) + "]}");
        std::vector<int32_t> ids;
        for (const auto& checkpoint : board.checkpoints)
            ids.push_back(checkpoint.id);
        EXPECT_EQ(ids, c.kept) << c.ids;
    }
}

TEST(ClanLeaderboard, ALongCheckpointListSendsOneWarningAndKeepsAHundred)
{
    GameWithStatistics game;
    struct Case { int count; size_t kept; size_t warnings; };
    const Case cases[] = { { 100, 100, 0 }, { 101, 100, 1 }, { 250, 100, 1 } };
    for (const Case& c : cases) {
        game.recorder->Clear();
        const ClanLeaderboard board = LoadFromPython(CheckpointsExpression(c.count));
        EXPECT_EQ(board.checkpoints.size(), c.kept) << c.count;
        EXPECT_EQ(board.checkpoints.back().id, 100);
        const auto events = game.recorder->Find(StatisticsOperation::DevEvent);
        ASSERT_EQ(events.size(), c.warnings) << c.count;
        if (events.empty())
            continue;
        const auto& [name, params] = events[0]->Arguments<StatisticsOperation::DevEvent>();
        EXPECT_EQ(name, StringT<char>("collectionSizeWarning"));
        EXPECT_EQ(params.GetString("collection"), StringT<char>("id"));
        EXPECT_EQ(params.GetInt("size"), c.count);
    }
    // The order check can stop earlier than the limit.
    const ClanLeaderboard early = LoadFromPython(
        "{'checkpoints': [{'id': 5 if i == 10 else i + 1} for i in range(101)]}");
    EXPECT_EQ(early.checkpoints.size(), 10u);
}

TEST(ClanLeaderboard, WithoutAGameALongListIsOnlyCut)
{
    ASSERT_EQ(Game::GetInstance(), nullptr);
    EXPECT_EQ(LoadFromPython(CheckpointsExpression(101)).checkpoints.size(), 100u);
}

TEST(ClanLeaderboard, SavesInMemberOrderAndReadsBack)
{
    EXPECT_EQ(SavedText(ClanLeaderboard {}), R"({"checkpoints":[]})");

    ClanLeaderboard board;
    board.tourneyId = "t-7";
    board.maxScore = 0; // not written below 1
    ClanLeaderboard::Member member = MakeMember("c9", 0, 3);
    member.name = u"Söder";
    member.icon.mid = "m2";
    board.members.push_back(member);
    board.members.push_back(MakeMember("c1", 40, 0));
    board.checkpoints.push_back({ 3, 90 });
    EXPECT_EQ(SavedText(board),
              R"({"tourneyId":"t-7","members":[{"clanId":"c9","name":"Söder","icon":{"mid":"m2"},"place":3},)"
              R"({"clanId":"c1","score":40}],"checkpoints":[{"id":3,"requiredScore":90}]})");

    board.tourneyState = "finished";
    board.maxScore = 1;
    auto json = JsonObjectCollection::Create();
    board.Save(json.get());
    ClanLeaderboard copy;
    copy.Load(json.get());
    EXPECT_EQ(copy.tourneyId, board.tourneyId);
    EXPECT_EQ(copy.tourneyState, board.tourneyState);
    EXPECT_EQ(copy.maxScore, 1);
    EXPECT_EQ(copy.members, board.members);
    EXPECT_EQ(copy.checkpoints, board.checkpoints);
}

TEST(ClanLeaderboard, SortsByPlaceAndFindsTheFirstMatch)
{
    ClanLeaderboard board;
    board.members = { MakeMember("c", 1, 3), MakeMember("a", 2, 1), MakeMember("b", 3, 2), MakeMember("a", 4, 4) };
    board.SortByPlace();
    std::vector<int32_t> places;
    for (const auto& member : board.members)
        places.push_back(member.place);
    EXPECT_EQ(places, (std::vector<int32_t> { 1, 2, 3, 4 }));
    ASSERT_NE(board.FindMember("a"), nullptr);
    EXPECT_EQ(board.FindMember("a")->score, 2);
    EXPECT_EQ(board.FindMember("zz"), nullptr);
    EXPECT_EQ(board.FindMember(""), nullptr);
}

TEST(ClanLeaderboard, DiffNamesRemovedChangedAndAddedClans)
{
    ClanLeaderboard previous;
    previous.members = { MakeMember("a", 10, 1), MakeMember("b", 5, 2), MakeMember("c", 3, 3), MakeMember("a", 99, 9) };

    // The same clans, scores and places: nothing.
    const ClanLeaderboardChanges same = previous.Diff(previous);
    EXPECT_TRUE(same.removed.empty());
    EXPECT_TRUE(same.changed.empty());
    EXPECT_TRUE(same.added.empty());

    ClanLeaderboard current;
    current.members = { MakeMember("b", 5, 1), MakeMember("a", 12, 2), MakeMember("d", 1, 3) };
    const ClanLeaderboardChanges changes = current.Diff(previous);
    ASSERT_EQ(changes.removed.size(), 1u);
    EXPECT_EQ(changes.removed.at("c").score, 3);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added.at("d").place, 3);
    ASSERT_EQ(changes.changed.size(), 2u);
    // Only the place changed: still a change. The first "a" of the other board is the one compared.
    EXPECT_EQ(changes.changed.at("b"), (ClanLeaderboardChanges::Change { "b", 1, 2, 5, 5 }));
    EXPECT_EQ(changes.changed.at("a"), (ClanLeaderboardChanges::Change { "a", 2, 1, 12, 10 }));

    // A board without members has lost every clan of the other.
    const ClanLeaderboardChanges emptied = ClanLeaderboard {}.Diff(previous);
    EXPECT_EQ(emptied.removed.size(), 3u);
    EXPECT_EQ(emptied.removed.at("a").score, 10);
    EXPECT_TRUE(emptied.changed.empty());
    EXPECT_TRUE(emptied.added.empty());
}

TEST(ClanLeaderboard, ClanIdsHashWithTheEngineNameHash)
{
    // djb2: h = 5381, then h * 33 + byte.
    EXPECT_EQ(ClanIdHash {}(StringT<char>("")), 5381u);
    EXPECT_EQ(ClanIdHash {}(StringT<char>("a")), 5381u * 33 + 'a');
}
