#include "testsupport/TempDir.h"
#include "testsupport/server/GameServerStandIn.h"
#include "testsupport/server/tests/CurlClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace Kest::Testing;
using namespace std::chrono_literals;
using StandInTests::CurlClient;
using StandInTests::Fetch;
using StandInTests::Request;
using StandInTests::Transfer;

namespace {

// Bytes that differ from place to place, so a lost or repeated piece shows.
std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

Transfer Get(const GameServerStandIn& server, const std::string& path, long timeoutMs = 20000)
{
    return Fetch(Request(server.BaseUrl() + path, server.CaFile()).TimeoutMs(timeoutMs));
}

}

TEST(StandInReplies, QueuedRepliesComeFirstThenTheDefault)
{
    GameServerStandIn server;
    server.Script("GET", "api3/clans/7", ScriptedReply::Json(200, R"({"n":1})"));
    server.Script("GET", "/api3/clans/7", ScriptedReply::Json(200, R"({"n":2})"));
    server.IssueSession("s1");

    const char* expected[] = { R"({"n":1})", R"({"n":2})", "{}", "{}" };
    for (const char* body : expected)
        EXPECT_EQ(Get(server, "/api3/clans/7?session=s1").body, body);

    server.ScriptDefault("GET", "/api3/clans/7", ScriptedReply::Json(200, R"({"n":"default"})"));
    server.Script("GET", "/api3/clans/7", ScriptedReply::Json(200, R"({"n":3})"));
    EXPECT_EQ(Get(server, "/api3/clans/7?session=s1").body, R"({"n":3})");
    EXPECT_EQ(Get(server, "/api3/clans/7?session=s1").body, R"({"n":"default"})");
    EXPECT_EQ(Get(server, "/api3/clans/7?session=s1").body, R"({"n":"default"})");
}

TEST(StandInReplies, ExactPathsWinOverPrefixesAndLongerPrefixesOverShorter)
{
    GameServerStandIn server;
    server.ScriptDefault("GET", "/feed*", ScriptedReply::Json(200, "\"short\""));
    server.ScriptDefault("GET", "/feed/news*", ScriptedReply::Json(200, "\"long\""));
    server.ScriptDefault("GET", "/feed/news/7", ScriptedReply::Json(200, "\"exact\""));
    server.ScriptDefault("POST", "/feed*", ScriptedReply::Json(200, "\"post\""));

    struct Case { const char* path; const char* body; };
    const Case cases[] = {
        { "/feed", "\"short\"" },
        { "/feedback", "\"short\"" },
        { "/feed/news", "\"long\"" },
        { "/feed/news/8", "\"long\"" },
        { "/feed/news/7", "\"exact\"" },
        { "/feed/news/7?x=1", "\"exact\"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(server, c.path).body, c.body) << c.path;
    EXPECT_EQ(Get(server, "/other").status, 404);
}

TEST(StandInReplies, BodiesArriveWholeWithContentLengthOrChunked)
{
    TempDir dir;
    const std::string content = PatternBytes(3'000'000 + 17);
    const std::string file = dir.WriteFile("body.bin", content);
    GameServerStandIn server;

    struct Case { const char* name; ScriptedReply reply; bool chunked; };
    const Case cases[] = {
        { "bytes", ScriptedReply::Bytes(200, content), false },
        { "bytes, chunked", ScriptedReply::Bytes(200, content).Chunked(), true },
        { "file", ScriptedReply::File(file, "application/octet-stream"), false },
        { "file, chunked", ScriptedReply::File(file, "application/octet-stream").Chunked(), true },
        { "empty, chunked", ScriptedReply::EmptyBody().Chunked(), true },
    };
    for (const Case& c : cases) {
        server.Script("GET", "/body", c.reply);
        const Transfer got = Get(server, "/body");
        ASSERT_TRUE(got.Ok()) << c.name << ": " << curl_easy_strerror(got.code);
        EXPECT_EQ(got.status, 200) << c.name;
        EXPECT_TRUE(got.body == c.reply.body || got.body == content) << c.name;
        if (c.chunked) {
            EXPECT_EQ(got.Header("Transfer-Encoding"), "chunked") << c.name;
            EXPECT_EQ(got.Header("Content-Length"), "") << c.name;
        } else {
            EXPECT_EQ(got.Header("Content-Length"), std::to_string(content.size())) << c.name;
        }
    }
}

TEST(StandInReplies, CannedFormsCarryTheirStatusAndBody)
{
    GameServerStandIn server;
    struct Case { const char* name; ScriptedReply reply; long status; const char* body; };
    const Case cases[] = {
        { "api2 status 401", ScriptedReply::Api2Status(401), 200, R"({"status":401})" },
        { "api2 gdpr", ScriptedReply::Api2Status(403, "gdpr"), 200, R"({"status":403,"reason":"gdpr"})" },
        { "api3 error", ScriptedReply::Api3Error("clan_full"), 200, R"({"error":"clan_full"})" },
        { "api3 error 201", ScriptedReply::Api3Error("late", 201), 201, R"({"error":"late"})" },
        { "401", ScriptedReply::Unauthorized(), 401, "{}" },
        { "401 logout", ScriptedReply::Unauthorized("logout"), 401, R"({"reason":"logout"})" },
        { "403 gdpr", ScriptedReply::Forbidden("gdpr"), 403, R"({"reason":"gdpr"})" },
        { "403 deleted", ScriptedReply::Forbidden("deleted"), 403, R"({"reason":"deleted"})" },
        { "404", ScriptedReply::NotFound(R"({"error":"no clan"})"), 404, R"({"error":"no clan"})" },
        { "409", ScriptedReply::Conflict(), 409, R"({"error":"conflict"})" },
        { "500", ScriptedReply::ServerError(), 500, "{}" },
        { "500 other device", ScriptedReply::ServerError("SessionStartedOtherDevice"), 500,
          R"({"reason":"SessionStartedOtherDevice"})" },
        { "empty", ScriptedReply::EmptyBody(), 200, "" },
    };
    for (const Case& c : cases) {
        server.Script("POST", "/canned", c.reply);
        const Transfer got = Fetch(Request(server.BaseUrl() + "/canned", server.CaFile()).Method("POST"));
        ASSERT_TRUE(got.Ok()) << c.name;
        EXPECT_EQ(got.status, c.status) << c.name;
        EXPECT_EQ(got.body, c.body) << c.name;
    }

    server.Script("GET", "/canned", ScriptedReply::InvalidJson());
    const Transfer invalid = Get(server, "/canned");
    EXPECT_EQ(invalid.status, 200);
    EXPECT_FALSE(nlohmann::json::accept(invalid.body)) << invalid.body;
    EXPECT_EQ(server.Requests().size(), std::size(cases) + 1);
}

TEST(StandInReplies, HeadersGoOutAsScriptedAndReplaceTheContentType)
{
    GameServerStandIn server;
    server.Script("GET", "/h", ScriptedReply::Json(200, "plain")
        .WithHeader("X-Content-Length", "5")
        .WithHeader("Content-Type", "text/plain")
        .WithHeader("Set-Cookie", "a=1")
        .WithHeader("Set-Cookie", "b=2"));
    const Transfer got = Get(server, "/h");
    EXPECT_EQ(got.Header("Content-Type"), "text/plain");
    EXPECT_EQ(got.Header("X-Content-Length"), "5");
    int cookies = 0;
    for (const std::string& line : got.headerLines)
        cookies += line.rfind("Set-Cookie:", 0) == 0;
    EXPECT_EQ(cookies, 2);
    int types = 0;
    for (const std::string& line : got.headerLines)
        types += line.rfind("Content-Type:", 0) == 0;
    EXPECT_EQ(types, 1);
}

TEST(StandInReplies, AResetIsATransferErrorAfterThePartialBody)
{
    const std::string content = PatternBytes(200'000);
    GameServerStandIn server;
    struct Case { const char* name; ScriptedReply reply; size_t received; bool headers; };
    const Case cases[] = {
        { "content length", ScriptedReply::Bytes(200, content).ResetAfter(1000), 1000, true },
        { "chunked", ScriptedReply::Bytes(200, content).Chunked().ResetAfter(70'000), 70'000, true },
        { "after the headers", ScriptedReply::Bytes(200, content).ResetAfter(0), 0, true },
        { "before anything", ScriptedReply::Bytes(200, content).ResetAfter(ScriptedReply::BeforeHeaders), 0, false },
    };
    for (const Case& c : cases) {
        server.Script("GET", "/reset", c.reply);
        const Transfer got = Get(server, "/reset");
        EXPECT_FALSE(got.Ok()) << c.name;
        EXPECT_NE(got.code, CURLE_OPERATION_TIMEDOUT) << c.name;
        EXPECT_EQ(got.body, content.substr(0, c.received)) << c.name;
        EXPECT_EQ(got.status, c.headers ? 200 : 0) << c.name;
    }
}

TEST(StandInReplies, AStallIsTheClientsOwnTimeOutKeepingWhatArrived)
{
    GameServerStandIn server;
    const std::string content = PatternBytes(5000);
    server.Script("GET", "/stall", ScriptedReply::Bytes(200, content).Stalled(1200));
    server.Script("GET", "/stall", ScriptedReply::Bytes(200, content).Stalled());
    server.Script("GET", "/stall", ScriptedReply::NeverAnswers());

    const Transfer partial = Get(server, "/stall", 300);
    EXPECT_EQ(partial.code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(partial.status, 200);
    EXPECT_EQ(partial.body, content.substr(0, 1200));

    for (int i = 0; i < 2; ++i) {
        const Transfer silent = Get(server, "/stall", 300);
        EXPECT_EQ(silent.code, CURLE_OPERATION_TIMEDOUT) << i;
        EXPECT_EQ(silent.status, 0) << i;
        EXPECT_EQ(silent.body, "") << i;
    }
}

TEST(StandInReplies, ReleasedStallsSendTheRest)
{
    GameServerStandIn server;
    const std::string content = PatternBytes(300'000);
    server.Script("GET", "/a", ScriptedReply::Bytes(200, content).Stalled(100'000));
    server.Script("GET", "/b", ScriptedReply::Bytes(202, content).Chunked().Stalled());

    Transfer a;
    Transfer b;
    std::thread first([&] { a = Get(server, "/a"); });
    std::thread second([&] { b = Get(server, "/b"); });
    ASSERT_TRUE(server.WaitForRequests(2, 20s));
    server.ReleaseStalls();
    first.join();
    second.join();
    EXPECT_TRUE(a.Ok()) << curl_easy_strerror(a.code);
    EXPECT_TRUE(a.body == content);
    EXPECT_EQ(b.status, 202);
    EXPECT_TRUE(b.body == content);

    // A release reaches only requests that had arrived: a later stall waits again.
    server.Script("GET", "/c", ScriptedReply::Json(200, "{}").Stalled());
    EXPECT_EQ(Get(server, "/c", 300).code, CURLE_OPERATION_TIMEDOUT);
}

TEST(StandInReplies, StoppingEndsStallsDelaysAndSilenceAtOnce)
{
    GameServerStandIn server;
    server.Script("GET", "/before", ScriptedReply::Json(200, "{}").Stalled());
    server.Script("GET", "/inside", ScriptedReply::Bytes(200, PatternBytes(10'000)).Stalled(10));
    server.Script("GET", "/silent", ScriptedReply::NeverAnswers());
    server.Script("GET", "/late", ScriptedReply::Json(200, "{}").Delayed(10min));

    // A kept-alive connection waiting for its next request ends too.
    CurlClient idle;
    ASSERT_TRUE(idle.Perform(Request(server.BaseUrl() + "/idle", server.CaFile())).Ok());

    const char* paths[] = { "/before", "/inside", "/silent", "/late" };
    std::vector<Transfer> results(std::size(paths));
    std::vector<std::thread> clients;
    for (size_t i = 0; i < std::size(paths); ++i)
        clients.emplace_back([&, i] { results[i] = Get(server, paths[i], 120'000); });
    ASSERT_TRUE(server.WaitForRequests(1 + std::size(paths), 20s));
    server.Stop();
    for (std::thread& client : clients)
        client.join();
    for (size_t i = 0; i < std::size(paths); ++i) {
        EXPECT_FALSE(results[i].Ok()) << paths[i];
        EXPECT_NE(results[i].code, CURLE_OPERATION_TIMEDOUT) << paths[i];
    }
    server.Stop();
    EXPECT_EQ(Get(server, "/after").code, CURLE_COULDNT_CONNECT);
}

TEST(StandInReplies, ADelayedReplyArrivesAfterItsDelay)
{
    GameServerStandIn server;
    server.Script("GET", "/slow", ScriptedReply::Json(200, R"({"late":1})").Delayed(100ms));
    server.Script("GET", "/slower", ScriptedReply::Json(200, "{}").Delayed(10min));

    const auto start = std::chrono::steady_clock::now();
    const Transfer slow = Get(server, "/slow");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_EQ(slow.body, R"({"late":1})");
    EXPECT_EQ(Get(server, "/slower", 200).code, CURLE_OPERATION_TIMEDOUT);
}

TEST(StandInReplies, AClosedPortRefusesTheConnection)
{
    const Transfer refused = Fetch(Request(GameServerStandIn::RefusedUrl() + "/api2/auth_v2").TimeoutMs(5000));
    EXPECT_EQ(refused.code, CURLE_COULDNT_CONNECT);
}

TEST(StandInReplies, OneKeptAliveConnectionCarriesManyRequests)
{
    GameServerStandIn server;
    server.IssueSession("s");
    CurlClient client;
    long opened = 0;
    for (int i = 0; i < 30; ++i) {
        const Transfer got = client.Perform(
            Request(server.BaseUrl() + "/api2/m?session=s", server.CaFile()).Method("POST").Body("{}"));
        ASSERT_TRUE(got.Ok()) << i;
        opened += got.newConnections;
    }
    EXPECT_EQ(opened, 1);
}
