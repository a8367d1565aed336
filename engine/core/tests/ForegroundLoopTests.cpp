#include "engine/core/ForegroundLoop.h"

#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Kest::ForegroundLoop;
using Kest::TaskCallable;

namespace {

// Counts how many instances are alive, so tests can see a callable destroyed.
struct LifeCounter {
    explicit LifeCounter(int* alive) : alive(alive) { ++*alive; }
    LifeCounter(const LifeCounter& other) : alive(other.alive) { ++*alive; }
    ~LifeCounter() { --*alive; }
    int* alive;
};

}

TEST(TaskCallable, EmptyCallableRaisesBadFunctionCall)
{
    TaskCallable empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_THROW(empty(), std::bad_function_call);

    void (*nullFunction)() = nullptr;
    TaskCallable fromNull(nullFunction);
    EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(TaskCallable, MovesOwnMoveOnlyStateInlineAndOnTheHeap)
{
    int alive = 0;
    int result = 0;
    auto owner = std::make_unique<int>(7);
    auto small = [&result, owner = std::move(owner)] { result += *owner; };
    auto large = [&result, life = LifeCounter(&alive), pad = std::array<char, 64> {}] { result += 100; };
    static_assert(sizeof(small) <= TaskCallable::InlineSize);
    static_assert(sizeof(large) > TaskCallable::InlineSize);

    std::vector<TaskCallable> tasks;
    tasks.emplace_back(std::move(small));
    tasks.emplace_back(std::move(large));
    EXPECT_EQ(alive, 2); // the lambda on the stack and the one on the heap

    for (auto& task : tasks) {
        TaskCallable moved(std::move(task));
        EXPECT_TRUE(task.IsEmpty());
        moved();
    }
    EXPECT_EQ(result, 107);
    tasks.clear();
    EXPECT_EQ(alive, 1); // only the local lambda is left
}

TEST(ForegroundLoop, PostingAnEmptyCallableQueuesNothing)
{
    ForegroundLoop loop;
    loop.Post(TaskCallable());
    EXPECT_EQ(loop.GetPendingCount(), 0u);
    EXPECT_TRUE(loop.PopFront().IsEmpty());
}

TEST(ForegroundLoop, PostLeavesTheArgumentEmptyAndRunsInPostingOrder)
{
    ForegroundLoop loop;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        TaskCallable task([&order, i] { order.push_back(i); });
        loop.Post(std::move(task));
        EXPECT_TRUE(task.IsEmpty());
    }
    EXPECT_TRUE(order.empty()); // nothing runs inside Post
    loop.RunFor(0);
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(loop.GetPendingCount(), 0u);
}

TEST(ForegroundLoop, CallablePostedWhileRunningRunsInTheSameCall)
{
    ForegroundLoop loop;
    std::vector<std::string> order;
    loop.Post([&] {
        order.push_back("first");
        loop.Post([&] { order.push_back("posted by first"); });
    });
    loop.Post([&] { order.push_back("second"); });
    loop.RunFor(0);
    EXPECT_EQ(order, (std::vector<std::string> { "first", "second", "posted by first" }));
    EXPECT_EQ(loop.GetPendingCount(), 0u);
}

TEST(ForegroundLoop, BudgetEndsTheRunAfterTheCallableThatUsedItUp)
{
    struct Case { int64_t budget; int64_t costEach; int expectedRuns; };
    const Case cases[] = {
        { 5, 3, 2 },  // 3 ms left room for another; after 6 ms the budget is gone
        { 6, 3, 2 },  // reaching the budget exactly ends the run
        { 7, 3, 3 },
        { 1, 0, 10 }, // callables that take no time never exhaust a budget
        { 0, 3, 10 }, // no budget: everything runs
    };
    for (const auto& c : cases) {
        Kest::Testing::ManualClock clock;
        ForegroundLoop loop;
        int runs = 0;
        for (int i = 0; i < 10; ++i)
            loop.Post([&] { ++runs; clock.Advance(c.costEach); });
        loop.RunFor(c.budget);
        EXPECT_EQ(runs, c.expectedRuns) << "budget " << c.budget << " cost " << c.costEach;
        EXPECT_EQ(loop.GetPendingCount(), static_cast<size_t>(10 - c.expectedRuns));
    }
}

TEST(ForegroundLoop, DiscardPendingDestroysWithoutRunning)
{
    int alive = 0;
    int runs = 0;
    {
        ForegroundLoop loop;
        for (int i = 0; i < 3; ++i)
            loop.Post([&runs, life = LifeCounter(&alive)] { ++runs; });
        EXPECT_EQ(alive, 3);
        loop.DiscardPending();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(loop.GetPendingCount(), 0u);

        // The loop keeps working afterwards, and its destruction discards too.
        loop.Post([&runs, life = LifeCounter(&alive)] { ++runs; });
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(runs, 0);
}

TEST(ForegroundLoop, DestructorThatPostsDuringDiscardDoesNotDisturbIt)
{
    ForegroundLoop loop;
    struct PostsOnDestruction {
        ForegroundLoop* loop;
        int* runs;
        PostsOnDestruction(ForegroundLoop* l, int* r) : loop(l), runs(r) {}
        PostsOnDestruction(PostsOnDestruction&& other) noexcept : loop(std::exchange(other.loop, nullptr)), runs(other.runs) {}
        ~PostsOnDestruction()
        {
            if (loop)
                loop->Post([r = runs] { ++*r; });
        }
        void operator()() {}
    };
    int runs = 0;
    loop.Post(PostsOnDestruction(&loop, &runs));
    loop.Post(PostsOnDestruction(&loop, &runs));
    loop.DiscardPending();
    EXPECT_EQ(loop.GetPendingCount(), 2u);
    loop.RunFor(0);
    EXPECT_EQ(runs, 2);
}

TEST(ForegroundLoop, AcceptsPostsFromManyThreadsKeepingEachThreadsOrder)
{
    ForegroundLoop loop;
    constexpr int threads = 8;
    constexpr int perThread = 2000;
    std::vector<std::vector<int>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                loop.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    // Drain while the workers are still posting; the rest after they finish.
    for (int i = 0; i < 50; ++i)
        loop.RunFor(0);
    for (auto& w : workers)
        w.join();
    loop.RunFor(0);
    for (int t = 0; t < threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread)) << t;
        for (int i = 0; i < perThread; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}
