#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

TEST(MainThread, NoThreadIsTheMainThreadBeforeOneIsRecorded)
{
    // A fresh process, so that other tests recording a main thread do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool unset = Kest::GetMainThreadId() == std::thread::id() && !Kest::IsMainThread();
            std::exit(unset ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MainThread, TheLastRecordedThreadIsTheMainThread)
{
    std::thread::id worker;
    std::thread([&] {
        Kest::SetMainThread();
        worker = std::this_thread::get_id();
        EXPECT_TRUE(Kest::IsMainThread());
    }).join();
    EXPECT_EQ(Kest::GetMainThreadId(), worker);
    EXPECT_FALSE(Kest::IsMainThread());

    Kest::SetMainThread(); // replaces the earlier one
    EXPECT_TRUE(Kest::IsMainThread());
    EXPECT_EQ(Kest::GetMainThreadId(), std::this_thread::get_id());
    bool workerSeesMain = true;
    std::thread([&] { workerSeesMain = Kest::IsMainThread(); }).join();
    EXPECT_FALSE(workerSeesMain);
}
