#include "engine/core/EventBus.h"

#include "engine/core/EventUserData.h"
#include "engine/core/ForegroundLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Kest::EventBus;
using Kest::EventListener;
using Kest::EventUserData;
using Kest::ForegroundLoop;
using Kest::StringT;

namespace {

// Counts live payloads so tests see when the bus frees them.
struct CountedPayload : EventUserData {
    explicit CountedPayload(std::atomic<int>* alive, int value = 0) : alive(alive), value(value) { ++*alive; }
    ~CountedPayload() override { --*alive; }
    std::atomic<int>* alive;
    int value;
};

// Records every delivery as "listener:event" (plus the payload value when present).
class RecordingListener : public EventListener {
public:
    RecordingListener(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    void OnEvent(const StringT<char>& name, EventUserData* data) override
    {
        std::string line = m_name + ":" + name.c_str();
        if (auto* payload = dynamic_cast<CountedPayload*>(data))
            line += "=" + std::to_string(payload->value);
        m_log->push_back(line);
        if (onEvent)
            onEvent(name);
    }

    std::function<void(const StringT<char>&)> onEvent;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class EventBusTest : public testing::Test {
protected:
    ForegroundLoop m_loop;
    EventBus m_bus { &m_loop };
    std::vector<std::string> m_log;
};

}

TEST_F(EventBusTest, PostIsDeliveredLaterInPostingOrder)
{
    RecordingListener a("a", &m_log);
    RecordingListener b("b", &m_log);
    m_bus.Subscribe(&a, "EVENT_ONE");
    m_bus.Subscribe(&b, "EVENT_ONE");
    m_bus.Subscribe(&b, "EVENT_TWO");

    std::atomic<int> alive { 0 };
    m_bus.Post("EVENT_ONE", new CountedPayload(&alive, 1));
    m_bus.Post("EVENT_TWO");
    m_bus.Post("EVENT_ONE", new CountedPayload(&alive, 2));
    EXPECT_TRUE(m_log.empty()); // never inside the posting call
    EXPECT_EQ(alive, 2);

    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "a:EVENT_ONE=1", "b:EVENT_ONE=1", "b:EVENT_TWO", "a:EVENT_ONE=2", "b:EVENT_ONE=2" }));
    EXPECT_EQ(alive, 0); // payloads are freed after delivery
}

TEST_F(EventBusTest, PayloadOfAnEventNobodyListensToIsFreed)
{
    std::atomic<int> alive { 0 };
    m_bus.Post("EVENT_NOBODY", new CountedPayload(&alive));
    m_loop.RunFor(0);
    EXPECT_EQ(alive, 0);
}

TEST_F(EventBusTest, SubscribingTwiceDeliversOnceAndKeepsOneToken)
{
    RecordingListener a("a", &m_log);
    m_bus.Subscribe(&a, "EVENT_ONE");
    m_bus.Subscribe(&a, "EVENT_ONE");
    EXPECT_EQ(a.GetSubscriptionCount(), 1u);
    EXPECT_EQ(m_bus.GetListenerCount("EVENT_ONE"), 1u);
    m_bus.Post("EVENT_ONE");
    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "a:EVENT_ONE" }));
}

TEST_F(EventBusTest, UnsubscribeEndsEverySubscriptionOfTheListener)
{
    RecordingListener a("a", &m_log);
    RecordingListener b("b", &m_log);
    m_bus.Subscribe(&a, "EVENT_ONE");
    m_bus.Subscribe(&a, "EVENT_TWO");
    m_bus.Subscribe(&b, "EVENT_TWO");
    m_bus.Unsubscribe(&a);
    m_bus.Unsubscribe(nullptr); // harmless
    EXPECT_EQ(a.GetSubscriptionCount(), 0u);

    m_bus.Post("EVENT_ONE");
    m_bus.Post("EVENT_TWO");
    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "b:EVENT_TWO" }));
}

TEST_F(EventBusTest, DestroyingAListenerEndsItsSubscriptions)
{
    RecordingListener b("b", &m_log);
    {
        RecordingListener a("a", &m_log);
        m_bus.Subscribe(&a, "EVENT_ONE");
        m_bus.Subscribe(&b, "EVENT_ONE");
        m_bus.Post("EVENT_ONE"); // queued while a still exists
    }
    EXPECT_EQ(m_bus.GetListenerCount("EVENT_ONE"), 1u);
    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "b:EVENT_ONE" }));
}

TEST_F(EventBusTest, PostFromADeliveryRunsAfterItInTheSameDrain)
{
    RecordingListener a("a", &m_log);
    RecordingListener b("b", &m_log);
    m_bus.Subscribe(&a, "EVENT_ONE");
    m_bus.Subscribe(&b, "EVENT_ONE");
    m_bus.Subscribe(&b, "EVENT_TWO");
    a.onEvent = [&](const StringT<char>&) {
        m_bus.Post("EVENT_TWO");
        m_log.push_back("a posted");
    };
    m_bus.Post("EVENT_ONE");
    m_loop.RunFor(0);
    // The delivery of EVENT_ONE finishes (b included) before EVENT_TWO starts.
    EXPECT_EQ(m_log, (std::vector<std::string> { "a:EVENT_ONE", "a posted", "b:EVENT_ONE", "b:EVENT_TWO" }));
}

TEST_F(EventBusTest, ListenersMaySubscribeAndUnsubscribeDuringDelivery)
{
    RecordingListener a("a", &m_log);
    RecordingListener b("b", &m_log);
    RecordingListener c("c", &m_log);
    m_bus.Subscribe(&a, "EVENT_ONE");
    m_bus.Subscribe(&b, "EVENT_ONE");
    bool first = true;
    a.onEvent = [&](const StringT<char>&) {
        if (!first)
            return;
        first = false;
        m_bus.Unsubscribe(&b);              // b is skipped for the rest of this delivery
        m_bus.Subscribe(&c, "EVENT_ONE");   // c is reached in this delivery
        m_bus.Subscribe(&a, "EVENT_NEW");   // a new name while the map is in use
    };
    m_bus.Post("EVENT_ONE");
    m_bus.Post("EVENT_ONE");
    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "a:EVENT_ONE", "c:EVENT_ONE", "a:EVENT_ONE", "c:EVENT_ONE" }));
    EXPECT_EQ(a.GetSubscriptionCount(), 2u);
}

TEST_F(EventBusTest, QueuedDeliveryAfterTheBusIsGoneOnlyFreesThePayload)
{
    std::atomic<int> alive { 0 };
    RecordingListener a("a", &m_log);
    {
        EventBus shortLived(&m_loop);
        shortLived.Subscribe(&a, "EVENT_ONE");
        shortLived.Post("EVENT_ONE", new CountedPayload(&alive));
    }
    EXPECT_EQ(alive, 1);
    m_loop.RunFor(0);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(alive, 0);

    // The listener's inert token does not stop it from joining another bus.
    m_bus.Subscribe(&a, "EVENT_ONE");
    EXPECT_EQ(a.GetSubscriptionCount(), 1u);
    m_bus.Post("EVENT_ONE");
    m_loop.RunFor(0);
    EXPECT_EQ(m_log, (std::vector<std::string> { "a:EVENT_ONE" }));
}

TEST_F(EventBusTest, DiscardedDeliveriesFreeTheirPayloads)
{
    std::atomic<int> alive { 0 };
    m_bus.Post("EVENT_ONE", new CountedPayload(&alive));
    m_loop.DiscardPending();
    EXPECT_EQ(alive, 0);
}

TEST_F(EventBusTest, PostsFromOtherThreadsAreDeliveredOnTheDrainingThread)
{
    RecordingListener a("a", &m_log);
    m_bus.Subscribe(&a, "EVENT_WORK");
    const auto drainer = std::this_thread::get_id();
    int wrongThread = 0;
    a.onEvent = [&](const StringT<char>&) { wrongThread += std::this_thread::get_id() != drainer; };

    std::atomic<int> alive { 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                m_bus.Post("EVENT_WORK", new CountedPayload(&alive));
        });
    }
    for (auto& w : workers)
        w.join();
    m_loop.RunFor(0);
    EXPECT_EQ(m_log.size(), 1000u);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(alive, 0);
}
