#include "engine/core/ErrorReportKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Kest::ErrorReportKeyId;

namespace {

std::string Text(const Kest::StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

}

TEST(ErrorReportKey, ComposesPrefixAndSuffix)
{
    struct Case { const char* prefix; const char* suffix; const char* expected; };
    const Case cases[] = {
        { "TheVesker", "Game",         "TheVesker.Game" },
        { "TheVesker", "",             "TheVesker" },   // no trailing "."
        { "TheVesker", "Game.Widgets", "TheVesker.Game.Widgets" },
    };
    for (const auto& c : cases) {
        Kest::ErrorReportKey key = Kest::MakeErrorReportKey(c.prefix, c.suffix, 9);
        EXPECT_EQ(Text(key.name), c.expected) << c.suffix;
        EXPECT_EQ(key.code, 9);
    }
}

TEST(ErrorReportKey, TableHoldsOneRowPerKey)
{
    auto table = Kest::GetErrorReportKeyTable();
    ASSERT_EQ(table.size(), 16u);

    struct Case { ErrorReportKeyId id; const char* name; int code; };
    const Case cases[] = {
        { ErrorReportKeyId::LevelLoading,                  "TheVesker.Game",                                1 },
        { ErrorReportKeyId::LavaDecoration,                "TheVesker.Game",                                5 },
        { ErrorReportKeyId::StatsEvent,                    "TheVesker.Stats",                               1 },
        { ErrorReportKeyId::CreatureBaseActionStartEvents, "TheVesker.Game.CreatureBase.ActionStartEvents", 1 },
        { ErrorReportKeyId::DragonUpdateAction3,           "TheVesker.Game.Dragon.UpdateAction",            3 },
        { ErrorReportKeyId::HumanDoJob2,                   "TheVesker.Game.Human.DoJob",                    2 },
        { ErrorReportKeyId::Widgets,                       "TheVesker.Game.Widgets",                        7 },
    };
    for (const auto& c : cases) {
        const Kest::ErrorReportKey& key = Kest::GetErrorReportKey(c.id);
        EXPECT_EQ(Text(key.name), c.name);
        EXPECT_EQ(key.code, c.code) << c.name;
        EXPECT_EQ(table[static_cast<size_t>(c.id)].code, c.code) << c.name;
    }
}

TEST(ErrorReportKey, EachKindHasItsOwnLastingKey)
{
    const ErrorReportKeyId jobs[] = { ErrorReportKeyId::HumanDoJob1, ErrorReportKeyId::HumanDoJob2,
                                      ErrorReportKeyId::HumanDoJob3, ErrorReportKeyId::HumanDoJob4 };
    std::set<const Kest::ErrorReportKey*> objects;
    std::set<int> codes;
    for (ErrorReportKeyId id : jobs) {
        const Kest::ErrorReportKey& key = Kest::GetErrorReportKey(id);
        EXPECT_EQ(Text(key.name), "TheVesker.Game.Human.DoJob");
        EXPECT_EQ(&key, &Kest::GetErrorReportKey(id)); // every report passes the same object
        objects.insert(&key);
        codes.insert(key.code);
    }
    EXPECT_EQ(objects.size(), 4u);
    EXPECT_EQ(codes, (std::set<int> { 1, 2, 3, 4 }));
}
