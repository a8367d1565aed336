#include "engine/core/CriticalSection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

TEST(CriticalSection, TheHolderMayEnterAgain)
{
    Kest::CriticalSection* section = Kest::CriticalSection::Create();
    Kest::CriticalSection::Enter(section);
    Kest::CriticalSection::Enter(section);
    EXPECT_EQ(section->GetRecursionCount(), 2);

    std::atomic<bool> otherGotIt { true };
    auto tryFromOtherThread = [&] {
        std::thread([&] {
            otherGotIt = section->try_lock();
            if (otherGotIt)
                section->unlock();
        }).join();
    };

    EXPECT_EQ(Kest::CriticalSection::Leave(section), 0);
    tryFromOtherThread();
    EXPECT_FALSE(otherGotIt); // one level is still held

    EXPECT_EQ(Kest::CriticalSection::Leave(section), 0);
    EXPECT_FALSE(section->IsHeldByCurrentThread());
    tryFromOtherThread();
    EXPECT_TRUE(otherGotIt);
    Kest::CriticalSection::Destroy(section);
}

TEST(CriticalSection, ALeaveByAThreadThatDoesNotHoldItChangesNothing)
{
    Kest::CriticalSectionPtr section(Kest::CriticalSection::Create());
    Kest::CriticalSection::Enter(section.get());
    std::thread([&] {
        EXPECT_EQ(Kest::CriticalSection::Leave(section.get()), 0);
        EXPECT_FALSE(section->try_lock());
    }).join();
    EXPECT_EQ(section->GetRecursionCount(), 1);
    Kest::CriticalSection::Leave(section.get());
    // Stray calls on nothing are harmless.
    Kest::CriticalSection::Enter(nullptr);
    EXPECT_EQ(Kest::CriticalSection::Leave(nullptr), 0);
    Kest::CriticalSection::Destroy(nullptr);
}

TEST(CriticalSection, GuardsSharedDataAcrossThreads)
{
    Kest::CriticalSection section;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                std::lock_guard<Kest::CriticalSection> outer(section);
                std::lock_guard<Kest::CriticalSection> inner(section); // nested entry
                ++counter;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 20000);
}
