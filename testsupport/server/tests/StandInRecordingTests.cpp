#include "testsupport/server/GameServerStandIn.h"
#include "testsupport/server/tests/CurlClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Kest::Testing;
using namespace std::chrono_literals;
using StandInTests::CurlClient;
using StandInTests::Fetch;
using StandInTests::Request;

TEST(StandInRecording, QueriesAndBodiesAreKeptByteForByte)
{
    GameServerStandIn server;
    std::string binary;
    for (int round = 0; round < 2; ++round) {
        for (int byte = 0; byte < 256; ++byte)
            binary += static_cast<char>(byte);
    }
    struct Case { const char* method; const char* path; const char* query; std::string body; };
    const Case cases[] = {
        { "GET", "/api3/clans/7", "z=1&a=%C3%A9&a=x+y&c=%2b%2F&empty=&flag&session=s%20", "" },
        { "POST", "/api2/auth_v2", "sku=vesker.uwpyr", R"({"sku":"vesker.uwpyr","systime":1700000000})" },
        { "POST", "/api2/loadbin", "uid=1&session=s", binary },
        { "PUT", "/api3/players/%41b", "session=", "{}" },
        { "DELETE", "/api2/auth_v2", "sku=a%26b", R"({"udid":"d"})" },
        { "POST", "/api2/empty", "", "" },
    };
    for (const Case& c : cases) {
        const std::string query = *c.query ? std::string("?") + c.query : std::string();
        Fetch(Request(server.BaseUrl() + c.path + query, server.CaFile())
                .Method(c.method)
                .Body(c.body)
                .Headers({ "X-Trace: " + std::string(c.method), "Content-Type: application/json" }));
    }

    const std::vector<RecordedRequest> recorded = server.Requests();
    ASSERT_EQ(recorded.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(recorded[i].method, c.method) << i;
        EXPECT_EQ(recorded[i].path, c.path) << i;
        EXPECT_EQ(recorded[i].query, c.query) << i;
        EXPECT_TRUE(recorded[i].body == c.body) << i;
        EXPECT_EQ(recorded[i].Header("x-trace"), c.method) << i;
        EXPECT_EQ(recorded[i].Header("Content-Type"), "application/json") << i;
        EXPECT_FALSE(recorded[i].HasHeader("REMOTE_ADDR")) << i;
    }
    EXPECT_EQ(recorded[0].Param("a"), "\xC3\xA9");
    EXPECT_EQ(recorded[0].Param("c"), "+/");
    EXPECT_EQ(recorded[0].Param("session"), "s ");
    EXPECT_TRUE(recorded[0].HasParam("empty"));
    EXPECT_TRUE(recorded[0].HasParam("flag"));
    EXPECT_FALSE(recorded[0].HasParam("missing"));
    EXPECT_EQ(recorded[0].Param("flag"), "");
    EXPECT_EQ(recorded[2].Header("Content-Length"), std::to_string(binary.size()));
}

TEST(StandInRecording, RequestsOfParallelClientsAreAllKeptInArrivalOrderPerClient)
{
    GameServerStandIn server;
    constexpr int kClients = 4;
    constexpr int kEach = 6;
    std::vector<std::thread> clients;
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([&, client] {
            CurlClient curl;
            for (int i = 0; i < kEach; ++i) {
                const std::string path = "/c" + std::to_string(client) + "/" + std::to_string(i);
                curl.Perform(Request(server.BaseUrl() + path, server.CaFile()));
            }
        });
    }
    for (std::thread& client : clients)
        client.join();

    const std::vector<RecordedRequest> recorded = server.Requests();
    ASSERT_EQ(recorded.size(), size_t(kClients * kEach));
    std::vector<int> next(kClients, 0);
    for (const RecordedRequest& request : recorded) {
        const int client = request.path[2] - '0';
        EXPECT_EQ(request.path, "/c" + std::to_string(client) + "/" + std::to_string(next[client])) << request.path;
        ++next[client];
    }
}

TEST(StandInRecording, WaitingForRequestsIsBoundedAndClearingStartsAgain)
{
    GameServerStandIn server;
    EXPECT_FALSE(server.WaitForRequests(1, 50ms));

    server.Script("GET", "/held", ScriptedReply::Json(200, "{}").Stalled());
    std::thread client([&] { Fetch(Request(server.BaseUrl() + "/held", server.CaFile())); });
    // A request counts when it arrives, before its (stalled) reply.
    EXPECT_TRUE(server.WaitForRequests(1, 20s));
    server.ReleaseStalls();
    client.join();
    EXPECT_FALSE(server.WaitForRequests(2, 50ms));

    server.ClearRequests();
    EXPECT_TRUE(server.Requests().empty());
    Fetch(Request(server.BaseUrl() + "/again", server.CaFile()));
    ASSERT_TRUE(server.WaitForRequests(1, 20s));
    EXPECT_EQ(server.Requests().front().path, "/again");
}
