#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/net/GameAuth.h"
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

void ReadReply(GameAuth& auth, const std::string& text)
{
    const std::unique_ptr<JsonObject> reply = ParseJson(text);
    auth.ReadSaveSummaries(reply.get());
}

}

TEST(GameAuthSaveSummaries, KeptOnlyWithAPositiveLevel)
{
    struct Case {
        const char* reply;
        bool serverSave;
        bool account;
    };
    const Case cases[] = {
        { R"({"uid": "u", "session": "s", "save_level": 12})", true, false },
        { R"({"uid": "u", "session": "s", "save_level": 0})", false, false },
        { R"({"uid": "u", "session": "s"})", false, false },
        { R"({"uid": "u", "session": "s", "account": {"level": 3}})", false, true },
        { R"({"uid": "u", "session": "s", "account": {"gems": 3}})", false, false },   // no level: -1
        { R"({"uid": "u", "session": "s", "account": [{"level": 3}]})", false, false },
        { R"({"uid": "u", "session": "s", "save_level": 2, "account": {"level": 9}})", true, true },
    };
    for (const Case& c : cases) {
        GameAuth auth;
        ReadReply(auth, c.reply);
        EXPECT_EQ(auth.GetServerSaveSummary() != nullptr, c.serverSave) << c.reply;
        EXPECT_EQ(auth.GetAccountSummary() != nullptr, c.account) << c.reply;
    }

    GameAuth auth;
    ReadReply(auth, R"({"uid": "u", "session": "s", "save_level": 12, "account": {"level": 9, "id": 4}})");
    ASSERT_NE(auth.GetServerSaveSummary(), nullptr);
    EXPECT_EQ(auth.GetServerSaveSummary()->source, SaveSummary::ServerSave);
    EXPECT_EQ(auth.GetServerSaveSummary()->level, 12);
    EXPECT_EQ(auth.GetServerSaveSummary()->id, -1);
    ASSERT_NE(auth.GetAccountSummary(), nullptr);
    EXPECT_EQ(auth.GetAccountSummary()->source, SaveSummary::Account);
    EXPECT_EQ(auth.GetAccountSummary()->id, 4);
}

TEST(GameAuthSaveSummaries, RepliesWithoutUserOrSessionChangeNothing)
{
    GameAuth auth;
    ReadReply(auth, R"({"uid": "u", "session": "s", "save_level": 12, "account": {"level": 9}})");
    for (const char* reply : {
             R"({"session": "s", "save_level": 0})",
             R"({"uid": "", "session": "s"})",
             R"({"uid": "u", "session": ""})",
             R"([1])",
         }) {
        ReadReply(auth, reply);
        ASSERT_NE(auth.GetServerSaveSummary(), nullptr) << reply;
        EXPECT_EQ(auth.GetServerSaveSummary()->level, 12) << reply;
        ASSERT_NE(auth.GetAccountSummary(), nullptr) << reply;
    }

    // A full reply without the summaries drops both.
    ReadReply(auth, R"({"uid": "u", "session": "s2"})");
    EXPECT_EQ(auth.GetServerSaveSummary(), nullptr);
    EXPECT_EQ(auth.GetAccountSummary(), nullptr);
}
