#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceThread.h"
#include "engine/resources/ResourceThreadLoadingTask.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Thread.h"

#include "engine/core/MainThread.h"
#include "testsupport/ManualClock.h"
#include "TypedResourceFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace Kest;
using namespace Kest::Testing;

namespace {

const Metainfo* TestType() { return TestResource::StaticMetainfo(); }

class ResourceThreadFixture : public ::testing::Test {
protected:
    void SetUp() override { SetMainThread(); }

    std::unique_ptr<ScriptedTask> MakeTask(const char* name)
    {
        auto resource = std::make_shared<TestResource>();
        resource->SetName(name);
        return std::make_unique<ScriptedTask>(resource, scripts[name], journal);
    }

    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& line : journal.Lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    ManualClock clock { 1000 };
    Journal journal;
    std::map<std::string, Script> scripts;
    std::unique_ptr<T3ResourceManager> manager = std::make_unique<T3ResourceManager>();
    ResourceThread& thread = manager->GetThread();
};

using Lines_t = std::vector<std::string>;

// Receives wrappers after their run, for tests that drive one by hand.
class CollectingQueue : public ResourceEndingQueue {
public:
    void PushEndingTask(std::shared_ptr<ResourceThreadEndingTask> task) override { tasks.push_back(std::move(task)); }
    std::vector<std::shared_ptr<ResourceThreadEndingTask>> tasks;
};

}

TEST_F(ResourceThreadFixture, RunsLoadingTasksOnTheCallingThreadWithinABudget)
{
    thread.RunLoadingTasks(20); // empty: returns at once
    EXPECT_TRUE(journal.Lines().empty());

    // Each load takes 3 ms: the budget of 5 ms is tested after each task.
    for (const char* name : { "a", "b", "c", "d" }) {
        scripts[name].duringLoad = [this] { clock.Advance(3); };
        thread.PushLoadingTask(MakeTask(name));
    }
    thread.PushLoadingTask(nullptr); // ignored
    EXPECT_EQ(thread.GetQueuedCount(), 4);
    thread.RunLoadingTasks(5);
    EXPECT_EQ(Lines("load"), Lines_t({ "load a", "load b" }));
    // Two loaded tasks wait in the ending queue, two in the loading queue.
    EXPECT_EQ(thread.GetQueuedCount(), 4);

    thread.RunLoadingTasks(1000);
    EXPECT_EQ(Lines("load"), Lines_t({ "load a", "load b", "load c", "load d" }));
}

TEST_F(ResourceThreadFixture, FinishesEndingTasksWithinABudgetInQueueOrder)
{
    for (const char* name : { "a", "b", "c" }) {
        scripts[name].duringFinish = [this] { clock.Advance(4); };
        thread.PushLoadingTask(MakeTask(name));
    }
    thread.RunLoadingTasks(1000);
    ASSERT_EQ(thread.GetQueuedCount(), 3);

    thread.ProcessEndingTasks(5); // 4 ms, then 8 ms: two finishes
    EXPECT_EQ(Lines("finish"), Lines_t({ "finish a []", "finish b []" }));
    EXPECT_EQ(thread.GetQueuedCount(), 1);
    thread.ProcessEndingTasks(0); // at least one finish
    EXPECT_EQ(thread.GetQueuedCount(), 0);
}

TEST_F(ResourceThreadFixture, StopEndsTheThreadAfterItsCurrentTask)
{
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    scripts["first"].duringLoad = [&, released] {
        started.set_value();
        released.wait();
    };
    manager->StartThread();
    thread.PushLoadingTask(MakeTask("first"));
    started.get_future().wait();
    thread.PushLoadingTask(MakeTask("second"));
    thread.PushLoadingTask(MakeTask("third"));

    std::thread stopper([this] { thread.Stop(); });
    // The stop marker is in the queue once the count shows it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (thread.GetQueuedCount() != 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    release.set_value();
    stopper.join();

    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(Lines("load"), Lines_t({ "load first" }));
    EXPECT_TRUE(Lines("finish").empty());
    // "first" waits to be finished; "second" and "third" were never run.
    EXPECT_EQ(thread.GetQueuedCount(), 3);
}

TEST_F(ResourceThreadFixture, AWrapperQueuesItsRequestsOnceAndOutlivesItsFinishUntilAnswered)
{
    scripts["user"].requests = {
        { TestType(), "a" }, { TestType(), "b" }, { TestType(), "a" }, { TestResource::StaticMetainfo(), "b" }, { TestType(), "c" },
    };
    std::unique_ptr<ScriptedTask> task = MakeTask("user");
    const ResourceLoadingTask* taskAddress = task.get();
    T3ResourcePtr user = task->GetResource();
    CollectingQueue ending;
    auto wrapper = std::make_shared<ResourceThreadLoadingTask>(*manager, std::move(task), ending);
    wrapper->Run();

    ASSERT_EQ(ending.tasks.size(), 1u);
    EXPECT_TRUE(ending.tasks[0]->IsFor(taskAddress));
    std::vector<std::string> names;
    for (const auto& request : wrapper->GetRequests())
        names.push_back(Name(request.name));
    EXPECT_EQ(names, Lines_t({ "a", "b", "c" }));
    EXPECT_EQ(wrapper->GetPendingDependencies(), 3);
    EXPECT_EQ(wrapper->GetOutstandingCallbacks(), 3);
    EXPECT_EQ(manager->GetRequestQueueCount(), 3);
    EXPECT_TRUE(wrapper->HasPendingDependencies());

    auto shared = std::make_shared<TestResource>();
    shared->SetName("a");
    wrapper->OnDependencyLoaded(shared);
    wrapper->OnDependencyLoaded(shared); // two names, one object: handed over once
    EXPECT_EQ(wrapper->GetDependencies().size(), 1u);
    EXPECT_EQ(wrapper->GetPendingDependencies(), 1); // both answers counted: only "c" is left

    // Finished while one answer is still expected: the task lives on until it comes.
    wrapper->Finish();
    EXPECT_TRUE(wrapper->IsFinished());
    EXPECT_EQ(user->GetState(), ResourceState::Loaded);
    EXPECT_EQ(Lines("finish"), Lines_t({ "finish user [a]" }));
    const long heldWhileWaiting = user.use_count();
    wrapper->OnDependencyWaiting(shared); // no answer yet
    wrapper->OnDependencyFailed(TestType(), "c");
    EXPECT_EQ(wrapper->GetOutstandingCallbacks(), 0);
    EXPECT_EQ(user.use_count(), heldWhileWaiting - 1); // the task's reference went with it
}

TEST_F(ResourceThreadFixture, AFailedLoadQueuesNothingAndFinishesAsAFailure)
{
    scripts["bad"].loadOk = false;
    scripts["bad"].requests = { { TestType(), "x" } };
    std::unique_ptr<ScriptedTask> task = MakeTask("bad");
    T3ResourcePtr bad = task->GetResource();
    CollectingQueue ending;
    auto wrapper = std::make_shared<ResourceThreadLoadingTask>(*manager, std::move(task), ending);
    wrapper->Run();
    EXPECT_TRUE(wrapper->GetRequests().empty());
    EXPECT_EQ(manager->GetRequestQueueCount(), 0);
    ASSERT_EQ(ending.tasks.size(), 1u);
    ending.tasks[0]->Finish();
    EXPECT_EQ(bad->GetState(), ResourceState::Failed);
    EXPECT_TRUE(Lines("finish").empty()); // a failed resource is not handed its dependencies
}

TEST(ResourceGroup, HoldsEachResourceOnce)
{
    auto resource = std::make_shared<TestResource>();
    {
        ResourceGroup group;
        group.Add(resource);
        group.Add(resource);
        group.Add(nullptr);
        EXPECT_EQ(group.GetResourceCount(), 1);
        EXPECT_TRUE(group.Contains(resource));
        EXPECT_EQ(resource.use_count(), 2);
        EXPECT_EQ(group.GetRequestedCount(), 0);
        EXPECT_EQ(group.GetCompletedCount(), 0);
    }
    EXPECT_EQ(resource.use_count(), 1);
}

namespace {

class CountingThread : public Thread {
public:
    ~CountingThread() override { Join(); }
    std::atomic<int> runs { 0 };
    std::promise<void> release;
    std::shared_future<void> released { release.get_future().share() };

protected:
    void Run() override
    {
        ++runs;
        released.wait();
    }
};

}

TEST(Thread, StartsOnceWhileRunningAndAgainAfterItEnded)
{
    CountingThread thread;
    thread.Start();
    EXPECT_TRUE(thread.IsRunning());
    thread.Start(); // already running: nothing
    thread.release.set_value();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.runs.load(), 1);

    thread.Start(); // the ended thread is joined and a new one runs
    thread.Join();
    EXPECT_EQ(thread.runs.load(), 2);
}
