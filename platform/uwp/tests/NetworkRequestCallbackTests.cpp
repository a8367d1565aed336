#include "engine/app/GameAppBase.h"
#include "engine/core/ComponentContainer.h"
#include "engine/core/EventBus.h"
#include "engine/core/EventListener.h"
#include "engine/core/ForegroundLoop.h"
#include "engine/net/HttpSettings.h"
#include "engine/net/NetworkServices.h"
#include "platform/uwp/NetworkRequestCallback.h"
#include "testsupport/server/GameServerStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using Kest::Testing::GameServerStandIn;
using Kest::Testing::ScriptedReply;

namespace {

struct AppScope {
    ~AppScope() { ComponentContainer<Object>::Instance().Clear(); }
    GameAppBase app;
};

struct Heard {
    std::string event;
    void* sender { nullptr };
    void* userData { nullptr };
    int32_t status { 0 };
    std::string body;
    int32_t capacity { 0 };
};

// Keeps every EVENT_HTTP_RESPONSE and EVENT_HTTP_FAILED it hears.
class HttpEventLog : public EventListener {
public:
    explicit HttpEventLog(EventBus& bus)
    {
        bus.Subscribe(this, EventHttpResponse);
        bus.Subscribe(this, EventHttpFailed);
    }
    void OnEvent(const StringT<char>& name, EventUserData* data) override
    {
        auto* response = static_cast<HttpResponse*>(data);
        Heard heard { name.c_str(), response->sender, response->userData, response->status, {}, response->body.Capacity() };
        if (!response->body.IsEmpty())
            heard.body.assign(reinterpret_cast<const char*>(response->body.Data()), static_cast<size_t>(response->body.Count()));
        events.push_back(heard);
    }
    // Runs the main-thread queue until that many events arrived (at most 30 s).
    bool WaitFor(GameAppBase& app, size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (events.size() < count && std::chrono::steady_clock::now() < deadline) {
            app.GetForegroundLoop()->RunFor(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        app.GetForegroundLoop()->RunFor(0);
        return events.size() >= count;
    }
    std::vector<Heard> events;
};

}

TEST(HttpRequestCallbacks, MethodCodesCompareWholeNamesCaseSensitive)
{
    struct Case { const char* name; int32_t code; };
    const Case cases[] = {
        { "GET", 0 }, { "POST", 1 }, { "PUT", 2 }, { "DELETE", 3 },
        { "get", 0 }, { "PATCH", 0 }, { "", 0 }, { "POST ", 0 }, { "DEL", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHttpMethodCode(c.name), c.code) << c.name;
}

TEST(HttpRequestCallbacks, SecureUrlUpgradesOnlyALeadingScheme)
{
    struct Case { const char* base; const char* path; const char* expected; };
    const Case cases[] = {
        { "http://host", "api2/x", "https://host/api2/x" },
        { "host", "api2/x", "https://host/api2/x" },
        { "https://host/", "api2/x", "https://host//api2/x" },
        { "HTTP://h", "api2/x", "https://h/api2/x" },
        { "Http://h", "a", "https://h/a" },
        { "HTTPS://h", "a", "HTTPS://h/a" },
        { "https://h", "a?next=http://other/", "https://h/a?next=http://other/" },   // a URL in a query is data
        { "host", "a?u=http://x", "https://host/a?u=http://x" },
        { "", "", "https:///" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(BuildSecureUrl(c.base, c.path).c_str()), c.expected) << c.base << " " << c.path;
}

TEST(HttpRequestCallbacks, PostHttpFailedFromAnyThreadArrivesOnTheMainThread)
{
    AppScope scope;
    HttpEventLog log(*scope.app.GetEventBus());
    int sender = 0;
    int tags[2] = {};
    std::thread worker([&] { PostHttpFailed(&sender, &tags[0]); });
    worker.join();
    PostHttpFailed(&sender, &tags[1]);
    EXPECT_TRUE(log.events.empty());   // delivery is a task of the main-thread queue
    ASSERT_TRUE(log.WaitFor(scope.app, 2));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(log.events[i].event, "EVENT_HTTP_FAILED");
        EXPECT_EQ(log.events[i].sender, &sender);
        EXPECT_EQ(log.events[i].userData, &tags[i]);
        EXPECT_EQ(log.events[i].status, -1);
        EXPECT_EQ(log.events[i].body, "");
    }
}

TEST(HttpRequestCallbacks, EveryRequestEndsInOneEventWithItsSenderAndUserData)
{
    GameServerStandIn server;
    HttpSettings::SetCaBundle(server.CaFile().c_str());
    const std::string big(70000, 'k');
    server.ScriptDefault("GET", "/files/length", ScriptedReply::Bytes(200, "content-length body"));
    server.ScriptDefault("GET", "/files/chunked", ScriptedReply::Bytes(200, big).Chunked());
    server.ScriptDefault("GET", "/files/missing", ScriptedReply::Bytes(404, "no such file", "text/plain"));
    server.ScriptDefault("GET", "/files/broken", ScriptedReply::EmptyBody(500));
    server.ScriptDefault("GET", "/files/empty", ScriptedReply::EmptyBody(200));
    server.ScriptDefault("GET", "/files/drop", ScriptedReply::Bytes(200, big).ResetAfter(1000));
    server.ScriptDefault("POST", "/files/echo", ScriptedReply::Json(201, "{}"));

    struct Case { std::string url; const char* method; std::string event; int32_t status; std::string body; };
    const std::vector<Case> cases = {
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/length").c_str(), "GET", "EVENT_HTTP_RESPONSE", 200, "content-length body" },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/chunked").c_str(), "GET", "EVENT_HTTP_RESPONSE", 200, big },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/missing").c_str(), "GET", "EVENT_HTTP_RESPONSE", 404, "no such file" },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/broken").c_str(), "GET", "EVENT_HTTP_RESPONSE", 500, "" },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/empty").c_str(), "GET", "EVENT_HTTP_RESPONSE", 200, "" },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/echo").c_str(), "POST", "EVENT_HTTP_RESPONSE", 201, "{}" },
        { BuildSecureUrl(server.BaseUrl().c_str(), "files/drop").c_str(), "GET", "EVENT_HTTP_FAILED", -1, "" },
        { GameServerStandIn::RefusedUrl() + "/files/length", "GET", "EVENT_HTTP_FAILED", -1, "" },
    };

    AppScope scope;
    HttpEventLog log(*scope.app.GetEventBus());
    const size_t liveBefore = NetworkRequestCallback::GetLiveCount();
    {
        NetworkServices services(scope.app.GetEventBus());
        int sender = 0;
        constexpr int Rounds = 3;
        std::vector<int> tags(cases.size() * Rounds);
        // Requests start on several threads at once, as the asset and news
        // workers do; the callbacks report on the main thread.
        std::vector<std::thread> workers;
        for (int round = 0; round < Rounds; ++round) {
            workers.emplace_back([&, round] {
                for (size_t i = 0; i < cases.size(); ++i) {
                    auto* callback = NetworkRequestCallback::Create(&sender, &tags[round * cases.size() + i]);
                    services.Send(cases[i].url.c_str(), GetHttpMethodCode(cases[i].method), {}, nullptr, callback);
                }
            });
        }
        for (auto& worker : workers)
            worker.join();
        ASSERT_TRUE(log.WaitFor(scope.app, tags.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        scope.app.GetForegroundLoop()->RunFor(0);
        ASSERT_EQ(log.events.size(), tags.size());
        for (const Heard& heard : log.events) {
            EXPECT_EQ(heard.sender, &sender);
            const size_t index = static_cast<size_t>(static_cast<int*>(heard.userData) - tags.data());
            ASSERT_LT(index, tags.size());
            ++tags[index];
            const Case& c = cases[index % cases.size()];
            EXPECT_EQ(heard.event, c.event) << c.url;
            EXPECT_EQ(heard.status, c.status) << c.url;
            EXPECT_EQ(heard.body, c.body) << c.url;
            EXPECT_EQ(heard.capacity % 32, 0) << c.url;
            EXPECT_LT(heard.capacity, static_cast<int32_t>(c.body.size()) + 32) << c.url;
        }
        for (int count : tags)
            EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(NetworkRequestCallback::GetLiveCount(), liveBefore);
    HttpSettings::SetCaBundle("");
}

TEST(HttpRequestCallbacks, CertificatesAreChecked)
{
    GameServerStandIn server;
    server.ScriptDefault("GET", "/files/length", ScriptedReply::Bytes(200, "secret"));
    HttpSettings::SetCaBundle("");   // the system's authorities do not know the test's
    AppScope scope;
    HttpEventLog log(*scope.app.GetEventBus());
    NetworkServices services(scope.app.GetEventBus());
    int sender = 0;
    services.Send((server.BaseUrl() + "/files/length").c_str(), 0, {}, nullptr, NetworkRequestCallback::Create(&sender, nullptr));
    ASSERT_TRUE(log.WaitFor(scope.app, 1));
    EXPECT_EQ(log.events[0].event, "EVENT_HTTP_FAILED");
}
