#include "engine/text/StringT.h"
#include "testsupport/AllocationCounter.h"
#include "testsupport/AllocationCounting.h" // this program counts its allocations

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Kest::Testing::AllocationCounter;

namespace {

// Keeps the optimiser from dropping an allocation whose result is unused.
void Keep(void* block)
{
    static std::atomic<void*> sink;
    sink.store(block, std::memory_order_relaxed);
}

struct alignas(64) Wide {
    char bytes[64];
};

}

TEST(AllocationCounter, IsInstalledInAProgramThatOptsIn)
{
    EXPECT_TRUE(AllocationCounter::IsInstalled());
}

TEST(AllocationCounter, ALoopOverPreallocatedStorageCountsNothing)
{
    std::vector<int> numbers;
    numbers.reserve(1000);
    std::string text;
    text.reserve(1000);
    Kest::StringT<char> engineText;
    engineText.Reserve(1000);
    AllocationCounter counter(AllocationCounter::Scope::ThisThread);
    for (int i = 0; i < 1000; ++i) {
        numbers.push_back(i);
        text.push_back(static_cast<char>('a' + i % 26));
        engineText.Append('x');
    }
    numbers.clear();
    text.clear();
    EXPECT_EQ(counter.GetAllocations(), 0);
    EXPECT_EQ(counter.GetBytes(), 0);
}

TEST(AllocationCounter, ALoopOfKnownAllocationsCountsEachOneAndItsBytes)
{
    struct Case {
        const char* what;
        std::function<void()> allocate;
        int64_t allocations;
        int64_t bytes;
    };
    const Case cases[] = {
        { "new int", [] { for (int i = 0; i < 100; ++i) { int* p = new int(i); Keep(p); delete p; } }, 100, 100 * int64_t(sizeof(int)) },
        { "new int[10]", [] { for (int i = 0; i < 10; ++i) { int* p = new int[10]; Keep(p); delete[] p; } }, 10, 10 * 10 * int64_t(sizeof(int)) },
        { "nothrow new", [] { for (int i = 0; i < 7; ++i) { char* p = new (std::nothrow) char[33]; Keep(p); delete[] p; } }, 7, 7 * 33 },
        { "aligned new", [] { for (int i = 0; i < 5; ++i) { Wide* p = new Wide; Keep(p); delete p; } }, 5, 5 * 64 },
        { "make_unique array", [] { for (int i = 0; i < 3; ++i) Keep(std::make_unique<char[]>(500).get()); }, 3, 3 * 500 },
        { "engine string off the small buffer", [] {
              for (int i = 0; i < 20; ++i) {
                  Kest::StringT<char> text;
                  text.Reserve(4000);
                  Keep(text.data());
              }
          }, 20, -1 },
        { "nothing", [] {}, 0, 0 },
    };
    for (const Case& c : cases) {
        AllocationCounter counter(AllocationCounter::Scope::ThisThread);
        c.allocate();
        EXPECT_EQ(counter.GetAllocations(), c.allocations) << c.what;
        if (c.bytes >= 0)
            EXPECT_EQ(counter.GetBytes(), c.bytes) << c.what;
        else
            EXPECT_GE(counter.GetBytes(), 4000 * c.allocations) << c.what;
    }
}

TEST(AllocationCounter, MarkStartsAgain)
{
    AllocationCounter counter(AllocationCounter::Scope::ThisThread);
    Keep(std::make_unique<int>(1).get());
    EXPECT_EQ(counter.GetAllocations(), 1);
    counter.Mark();
    EXPECT_EQ(counter.GetAllocations(), 0);
    EXPECT_EQ(counter.GetBytes(), 0);
}

TEST(AllocationCounter, CountsEveryThreadOrOnlyTheCallingOne)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 1000;
    std::latch started(Threads + 1);
    std::latch go(1);
    std::latch finished(Threads + 1);
    std::atomic<int64_t> ownCounts { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&] {
            started.arrive_and_wait();
            go.wait();
            AllocationCounter own(AllocationCounter::Scope::ThisThread);
            for (int i = 0; i < PerThread; ++i) {
                int* p = new int(i);
                Keep(p);
                delete p;
            }
            ownCounts += own.GetAllocations();
            finished.count_down();
        });
    }
    started.arrive_and_wait();
    AllocationCounter all;
    AllocationCounter mine(AllocationCounter::Scope::ThisThread);
    go.count_down();
    finished.arrive_and_wait();
    EXPECT_EQ(all.GetAllocations(), Threads * PerThread);
    EXPECT_EQ(all.GetBytes(), Threads * PerThread * int64_t(sizeof(int)));
    EXPECT_EQ(mine.GetAllocations(), 0);
    EXPECT_EQ(ownCounts.load(), Threads * PerThread);
    for (std::thread& thread : threads)
        thread.join();
}
