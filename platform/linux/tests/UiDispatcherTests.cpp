#include "platform/linux/UiDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using Kest::UiDispatcher;

TEST(UiDispatcher, RunsHigherPrioritiesFirstAndIdleWorkLast)
{
    UiDispatcher dispatcher;
    std::string order;
    dispatcher.RunIdleAsync([&] { order += 'i'; });
    dispatcher.RunAsync(UiDispatcher::Priority::Normal, [&] { order += 'n'; });
    dispatcher.RunAsync(UiDispatcher::Priority::Low, [&] { order += 'l'; });
    dispatcher.RunAsync(UiDispatcher::Priority::High, [&] { order += 'h'; });
    dispatcher.RunAsync(UiDispatcher::Priority::Normal, [&] { order += 'N'; });
    EXPECT_EQ(dispatcher.RunPending(), 5u);
    EXPECT_EQ(order, "hnNli");
}

TEST(UiDispatcher, WorkPostedAtAHigherPriorityOvertakesWaitingIdleWork)
{
    // A frame (idle) that posts a recovery (high) leaves the next frame
    // waiting behind the recovery.
    UiDispatcher dispatcher;
    std::string order;
    dispatcher.RunIdleAsync([&] {
        order += "frame1 ";
        dispatcher.RunAsync(UiDispatcher::Priority::High, [&] { order += "recover "; });
    });
    dispatcher.RunIdleAsync([&] { order += "frame2 "; });
    dispatcher.RunPending();
    dispatcher.RunPending();
    EXPECT_EQ(order, "frame1 recover frame2 ");
}

TEST(UiDispatcher, ARunIsBoundedByWhatWaitedWhenItBegan)
{
    UiDispatcher dispatcher;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        dispatcher.RunAsync(UiDispatcher::Priority::Normal, again);
    };
    dispatcher.RunAsync(UiDispatcher::Priority::Normal, again);
    EXPECT_EQ(dispatcher.RunPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.GetPendingCount(), 1u);
}

TEST(UiDispatcher, OtherThreadsPostAndWakeTheOwner)
{
    UiDispatcher dispatcher;
    EXPECT_TRUE(dispatcher.HasThreadAccess());
    bool ran = false;
    std::thread poster([&] {
        EXPECT_FALSE(dispatcher.HasThreadAccess());
        dispatcher.RunAsync(UiDispatcher::Priority::Normal, [&] { ran = true; });
    });
    poster.join();
    dispatcher.WaitForWork(1000);
    dispatcher.RunPending();
    EXPECT_TRUE(ran);

    dispatcher.Quit();
    EXPECT_TRUE(dispatcher.IsQuitRequested());
    dispatcher.WaitForWork(1000); // returns at once once quit
}
