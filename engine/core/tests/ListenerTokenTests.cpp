#include "engine/core/AutoListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class PingListener {
public:
    virtual ~PingListener() = default;
    virtual void OnPing() = 0;
};

using PingList = Kest::AutoListenerList<PingListener>;

// Records its name in a shared log and runs an optional action while notified.
class Recorder : public PingListener {
public:
    Recorder(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    void OnPing() override
    {
        m_log.push_back(m_name);
        if (onPing)
            onPing();
    }

    std::function<void()> onPing;
    Kest::TokenPtr<PingListener> token;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

std::vector<std::string> Ping(PingList& list, std::vector<std::string>& log)
{
    log.clear();
    list.Notify([](PingListener& listener) { listener.OnPing(); });
    return log;
}

using Names = std::vector<std::string>;

}

TEST(ListenerTokens, NotifiesInSubscriptionOrderUntilTheTokenDies)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log), b("b", log), c("c", log);
    a.token = list.AddListener(&a);
    b.token = list.AddListener(&b);
    c.token = list.AddListener(&c);
    EXPECT_EQ(list.AddListener(nullptr), nullptr);

    EXPECT_EQ(Ping(list, log), (Names { "a", "b", "c" }));
    b.token.reset();
    EXPECT_EQ(Ping(list, log), (Names { "a", "c" }));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetTokenCount(), 2u);
}

TEST(ListenerTokens, TokensOutliveTheirList)
{
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    {
        PingList list;
        a.token = list.AddListener(&a);
        b.token = list.AddListener(&b);
        EXPECT_FALSE(a.token->IsDetached());
    }
    // The list is gone: the tokens are inert and their destruction touches nothing.
    EXPECT_TRUE(a.token->IsDetached());
    EXPECT_EQ(a.token->GetOwner(), nullptr);
    EXPECT_EQ(a.token->GetListener(), nullptr);
    a.token->Release();
    a.token.reset();
    b.token.reset();
}

TEST(ListenerTokens, SubscribingAgainDetachesTheEarlierToken)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log);
    Kest::TokenPtr<PingListener> first = list.AddListener(&a);
    Kest::TokenPtr<PingListener> second = list.AddListener(&a);

    EXPECT_EQ(list.GetListeners().size(), 1u);
    EXPECT_TRUE(first->IsDetached());
    EXPECT_FALSE(second->IsDetached());

    first.reset();
    EXPECT_EQ(Ping(list, log), (Names { "a" }));
    second.reset();
    EXPECT_EQ(Ping(list, log), Names {});
}

TEST(ListenerTokens, ReleaseEndsTheSubscriptionAndKeepsTheToken)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log);
    a.token = list.AddListener(&a);
    a.token->Release();
    EXPECT_TRUE(a.token->IsDetached());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetTokenCount(), 0u);
}

TEST(ListenerTokens, AListenerTakenOutDirectlyComesBackWhenSubscribedAgain)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log);
    a.token = list.AddListener(&a);
    list.RemoveListener(&a);
    EXPECT_EQ(Ping(list, log), Names {});

    a.token = list.AddListener(&a);
    EXPECT_EQ(Ping(list, log), (Names { "a" }));
    EXPECT_EQ(list.GetListeners().size(), 1u);
}

TEST(ListenerTokens, TokensOfAnotherListAreIgnored)
{
    std::vector<std::string> log;
    PingList list, other;
    Recorder a("a", log);
    a.token = list.AddListener(&a);
    Kest::TokenPtr<PingListener> otherToken = other.AddListener(&a);

    list.Unsubscribe(otherToken.get());
    list.Unsubscribe(nullptr);
    EXPECT_FALSE(otherToken->IsDetached());
    EXPECT_EQ(Ping(list, log), (Names { "a" }));
    EXPECT_EQ(Ping(other, log), (Names { "a" }));
}

TEST(ListenerTokens, AListenerEndingItsSubscriptionDuringANotificationIsNotCalledAgain)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log), b("b", log), c("c", log);
    a.token = list.AddListener(&a);
    b.token = list.AddListener(&b);
    c.token = list.AddListener(&c);
    b.onPing = [&] {
        b.token.reset();
        // A nested pass started now must skip the emptied entry too.
        std::vector<std::string> nested;
        list.Notify([&](PingListener& listener) { nested.push_back(&listener == &a ? "a" : "other"); });
        EXPECT_EQ(nested.size(), 2u);
    };

    EXPECT_EQ(Ping(list, log), (Names { "a", "b", "c" }));
    EXPECT_EQ(list.GetListeners().size(), 2u); // compacted after the pass
    EXPECT_EQ(Ping(list, log), (Names { "a", "c" }));
}

TEST(ListenerTokens, ListenersRemovedAheadAreSkippedAndAddedOnesAreReached)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log), b("b", log), c("c", log), d("d", log);
    a.token = list.AddListener(&a);
    b.token = list.AddListener(&b);
    c.token = list.AddListener(&c);
    bool changed = false;
    a.onPing = [&] {
        if (changed)
            return;
        changed = true;
        c.token.reset();
        d.token = list.AddListener(&d);
    };

    EXPECT_EQ(Ping(list, log), (Names { "a", "b", "d" }));
    EXPECT_EQ(Ping(list, log), (Names { "a", "b", "d" }));
}

TEST(ListenerTokens, OnlyTheOutermostPassCompacts)
{
    std::vector<std::string> log;
    PingList list;
    Recorder a("a", log), b("b", log), c("c", log);
    a.token = list.AddListener(&a);
    b.token = list.AddListener(&b);
    c.token = list.AddListener(&c);

    size_t entriesAfterInnerPass = 0;
    int depthInside = 0;
    b.onPing = [&] {
        if (!a.token)
            return;
        a.token.reset();
        {
            PingList::IterationGuard inner(&list);
            depthInside = list.GetIterationDepth();
            EXPECT_EQ(inner.Get(), &b); // the nulled first entry is skipped
        }
        entriesAfterInnerPass = list.GetListeners().size();
    };

    EXPECT_EQ(Ping(list, log), (Names { "a", "b", "c" }));
    EXPECT_EQ(depthInside, 2);
    EXPECT_EQ(entriesAfterInnerPass, 3u); // the null entry is still there
    EXPECT_EQ(list.GetListeners(), (std::vector<PingListener*> { &b, &c }));
    EXPECT_EQ(list.GetIterationDepth(), 0);
}

TEST(ListenerTokens, ManyListenersRemovingEachOtherLeaveAConsistentList)
{
    // Every listener ends the subscription of the one after it; each pass calls
    // the survivors exactly once.
    std::vector<std::string> log;
    PingList list;
    std::vector<std::unique_ptr<Recorder>> recorders;
    for (int i = 0; i < 8; ++i)
        recorders.push_back(std::make_unique<Recorder>(std::to_string(i), log));
    for (auto& r : recorders)
        r->token = list.AddListener(r.get());
    for (size_t i = 0; i + 1 < recorders.size(); i += 2) {
        Recorder* next = recorders[i + 1].get();
        recorders[i]->onPing = [next] { next->token.reset(); };
    }
    EXPECT_EQ(Ping(list, log), (Names { "0", "2", "4", "6" }));
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetTokenCount(), 4u);
}
