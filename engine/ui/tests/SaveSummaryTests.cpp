#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/SaveSummary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kest;

namespace {

std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    return JsonReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
}

std::string Std(const StringT<char>& text)
{
    return std::string(text.data(), static_cast<size_t>(text.size()));
}

}

TEST(SaveSummary, DefaultMarksEveryNumberUnfilled)
{
    const SaveSummary summary;
    EXPECT_EQ(summary.lastInstallId, -1);
    EXPECT_EQ(summary.id, -1);
    EXPECT_EQ(summary.level, -1);
    EXPECT_EQ(summary.gems, -1);
    EXPECT_EQ(summary.gold, -1);
    EXPECT_EQ(summary.exp, -1);
    EXPECT_EQ(summary.totalPurchased, -1.0f);
    EXPECT_EQ(summary.updatedAt, 0u);
    EXPECT_EQ(summary.source, SaveSummary::Local);
    EXPECT_TRUE(summary.avatarName.empty() && summary.sku.empty() && summary.support.empty());
    EXPECT_TRUE(summary.dwhUserId == ObjectId());
    EXPECT_TRUE(summary.migrations.empty());
}

TEST(SaveSummary, ReadsTheServerSaveMembersOfAReply)
{
    const std::unique_ptr<JsonObject> reply = ParseJson(R"({
        "uid": "u1", "session": "s1", "id": 99,
        "save_last_install_id": 8589934592, "save_level": 12, "save_gem": 350, "save_gold": 12000000000,
        "save_exp": 777, "totalPurchased": 19.5, "save_updated": 1700000123, "avatarName": "Captain",
        "save_dwh_user_id": "0123456789abcdef01234567", "save_migrations": ["m1", "m2", "m1"],
        "save_sku": "store", "support": "ticket-5",
        "level": 1, "gems": 1, "lastInstallId": 1, "sku": "wrong"
    })");
    const SaveSummary summary = SaveSummary::FromServerSaveReply(reply.get());
    EXPECT_EQ(summary.source, SaveSummary::ServerSave);
    EXPECT_EQ(summary.lastInstallId, 8589934592LL);
    EXPECT_EQ(summary.id, -1);   // the save members carry no id
    EXPECT_EQ(summary.level, 12);
    EXPECT_EQ(summary.gems, 350);
    EXPECT_EQ(summary.gold, 12000000000LL);
    EXPECT_EQ(summary.exp, 777);
    EXPECT_FLOAT_EQ(summary.totalPurchased, 19.5f);
    EXPECT_EQ(summary.updatedAt, 1700000123u);
    EXPECT_EQ(Std(summary.avatarName), "Captain");
    EXPECT_EQ(Std(summary.dwhUserId.ToString()), "0123456789abcdef01234567");
    EXPECT_EQ(summary.migrations, (std::unordered_set<StringT<char>> { "m1", "m2" }));
    EXPECT_EQ(Std(summary.sku), "store");
    EXPECT_EQ(Std(summary.support), "ticket-5");
}

TEST(SaveSummary, ReadsTheAccountObject)
{
    const std::unique_ptr<JsonObject> account = ParseJson(R"({
        "id": 31, "lastInstallId": 4, "level": 20, "gems": 5, "gold": 6, "exp": 7, "totalPurchased": 2,
        "lastOnlineAt": 1650000000, "avatarName": "Nora", "dwhUserId": "ffffffffffffffffffffffff",
        "saveMigration": ["fix"], "sku": "web", "support": "s",
        "save_level": 99, "save_gem": 99
    })");
    const SaveSummary summary = SaveSummary::FromAccountObject(account.get());
    EXPECT_EQ(summary.source, SaveSummary::Account);
    EXPECT_EQ(summary.id, 31);
    EXPECT_EQ(summary.lastInstallId, 4);
    EXPECT_EQ(summary.level, 20);
    EXPECT_EQ(summary.gems, 5);
    EXPECT_EQ(summary.gold, 6);
    EXPECT_EQ(summary.exp, 7);
    EXPECT_FLOAT_EQ(summary.totalPurchased, 2.0f);
    EXPECT_EQ(summary.updatedAt, 1650000000u);
    EXPECT_EQ(Std(summary.avatarName), "Nora");
    EXPECT_EQ(Std(summary.dwhUserId.ToString()), "ffffffffffffffffffffffff");
    EXPECT_EQ(summary.migrations, (std::unordered_set<StringT<char>> { "fix" }));
    EXPECT_EQ(Std(summary.sku), "web");
    EXPECT_EQ(Std(summary.support), "s");
}

TEST(SaveSummary, MissingAndMistypedMembersKeepTheirDefaults)
{
    struct Case {
        const char* json;
        uint32_t updatedAt;
        size_t migrations;
    };
    const Case cases[] = {
        { R"({})", 0u, 0 },
        { R"({"lastOnlineAt": -7, "saveMigration": {"m1": true}})", 0u, 0 },   // negative time, object not array
        { R"({"lastOnlineAt": "12", "saveMigration": "m1"})", 12u, 0 },
        { R"({"lastOnlineAt": 4294967297, "saveMigration": [1, "1", true]})", 1u, 2 },   // low 32 bits; "1" twice
    };
    for (const Case& c : cases) {
        const std::unique_ptr<JsonObject> account = ParseJson(c.json);
        const SaveSummary summary = SaveSummary::FromAccountObject(account.get());
        EXPECT_EQ(summary.updatedAt, c.updatedAt) << c.json;
        EXPECT_EQ(summary.migrations.size(), c.migrations) << c.json;
        EXPECT_EQ(summary.level, -1) << c.json;
        EXPECT_EQ(summary.gems, -1) << c.json;
        EXPECT_EQ(summary.totalPurchased, -1.0f) << c.json;
        EXPECT_TRUE(summary.dwhUserId == ObjectId()) << c.json;
    }
    const SaveSummary fromNothing = SaveSummary::FromServerSaveReply(nullptr);
    EXPECT_EQ(fromNothing.level, -1);
    EXPECT_EQ(fromNothing.source, SaveSummary::ServerSave);
}

TEST(SaveSummary, CopiesAreDeep)
{
    SaveSummary source;
    source.avatarName = "Ann";
    source.migrations.insert("m1");
    source.level = 4;
    SaveSummary copy(source);
    copy.avatarName = "Bob";
    copy.migrations.insert("m2");
    copy.level = 5;
    EXPECT_EQ(Std(source.avatarName), "Ann");
    EXPECT_EQ(source.migrations.size(), 1u);
    EXPECT_EQ(source.level, 4);
    SaveSummary assigned;
    assigned = source;
    EXPECT_EQ(assigned.migrations, source.migrations);
    EXPECT_EQ(Std(assigned.avatarName), "Ann");
}
