#include "platform/uwp/Win10ApplicationStateAggregator.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using TheVesker_WindowsStore::Win10ApplicationStateAggregator;

namespace {

class RecordingState : public Win10ApplicationStateAggregator::Listener {
public:
    void OnActivated() override { calls.push_back("activated"); }
    void OnVisible() override { calls.push_back("visible"); }
    void OnHidden() override { calls.push_back("hidden"); }
    void OnDeactivated() override { calls.push_back("deactivated"); }
    void OnExit() override { calls.push_back("exit"); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}

TEST(Win10ApplicationStateAggregator, DeliversQueuedCodesInArrivalOrderAtTheNextDispatch)
{
    Win10ApplicationStateAggregator aggregator;
    RecordingState state;
    auto token = aggregator.AddListener(&state);

    aggregator.OnWindowActivated(false);
    aggregator.OnSuspending();
    aggregator.Queue(9); // unknown codes are skipped
    aggregator.OnResuming();
    aggregator.OnVisibilityChanged(false);
    aggregator.OnWindowActivated(true);
    aggregator.Queue(Win10ApplicationStateAggregator::CodeExit);
    EXPECT_TRUE(state.calls.empty()); // nothing reaches the listeners before the dispatch

    aggregator.DispatchEvents();
    EXPECT_EQ(state.calls, (Calls { "visible", "activated", "hidden", "visible", "hidden", "deactivated", "exit" }));
    EXPECT_TRUE(aggregator.GetPending().empty());

    state.calls.clear();
    aggregator.DispatchEvents();
    EXPECT_TRUE(state.calls.empty());
}

TEST(Win10ApplicationStateAggregator, CodesFromOtherThreadsWaitForTheMainThread)
{
    Win10ApplicationStateAggregator aggregator;
    RecordingState state;
    auto token = aggregator.AddListener(&state);
    aggregator.DispatchEvents();
    state.calls.clear();

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                aggregator.OnVisibilityChanged(true);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(state.calls.empty());
    aggregator.DispatchEvents();
    EXPECT_EQ(state.calls.size(), 400u);
}

TEST(Win10ApplicationStateAggregator, AListenerLeavingDuringADispatchGetsNoLaterCodes)
{
    Win10ApplicationStateAggregator aggregator;
    struct Leaver : RecordingState {
        Kest::TokenPtr<Win10ApplicationStateAggregator::Listener> token;
        void OnHidden() override
        {
            RecordingState::OnHidden();
            token.reset();
        }
    } leaver;
    RecordingState other;
    leaver.token = aggregator.AddListener(&leaver);
    auto otherToken = aggregator.AddListener(&other);

    aggregator.OnSuspending();
    aggregator.OnResuming();
    aggregator.DispatchEvents();
    EXPECT_EQ(leaver.calls, (Calls { "visible", "hidden" }));
    EXPECT_EQ(other.calls, (Calls { "visible", "hidden", "visible" }));
}
