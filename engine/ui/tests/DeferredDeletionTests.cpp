#include "engine/time/TimeSystem.h"
#include "engine/ui/ButtonBase.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kest {
namespace {

using Testing::Join;
using Testing::Journal;
using Testing::RecordingWidget;

// A time system whose tick counter (1000 per second) moves only when told.
class SteppedTimeSystem : public TimeSystem {
public:
    int64_t GetMilliseconds() override { return static_cast<int64_t>(ticks); }
    void GetLocalTime(DateTime&) override {}
    void GetUtcTime(DateTime&) override {}
    uint64_t GetTicks() override { return ticks; }
    uint64_t GetTicksPerSecond() override { return 1000; }

    uint64_t ticks { 5000 };

protected:
    int64_t QueryUnixTime() override { return 0; }
};

// Takes the given time to die and journals its deletion.
class SlowWidget : public Widget {
public:
    SlowWidget(Journal* journal, std::string name, SteppedTimeSystem* clock = nullptr, uint64_t cost = 0)
        : m_journal(journal), m_name(std::move(name)), m_clock(clock), m_cost(cost) {}
    ~SlowWidget() override
    {
        m_journal->push_back(m_name);
        if (m_clock)
            m_clock->ticks += m_cost;
        for (Widget* w : scheduleOnDeath)
            WidgetDeletionManager::ScheduleDelete(w);
    }

    std::vector<Widget*> scheduleOnDeath;

private:
    Journal* m_journal;
    std::string m_name;
    SteppedTimeSystem* m_clock;
    uint64_t m_cost;
};

class DeathListener : public WidgetDeletionManager::Listener {
public:
    void OnQueuedWidgetDestroyed(const StringT<char>& className) override { names.push_back(className.c_str()); }
    Journal names;
};

class DeferredDeletion : public ::testing::Test {
protected:
    void TearDown() override
    {
        WidgetDeletionManager::FlushAll();
        EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
    }

    Journal journal;
};

TEST_F(DeferredDeletion, AWidgetLeavesTheTreeAtOnceAndDiesAtTheNextFrame)
{
    WidgetManager manager(nullptr);
    auto* dialog = new SlowWidget(&journal, "dialog");
    auto* closeButton = new RecordingWidget(nullptr, "close", { 0, 0, 10, 10 });
    dialog->AddChild(closeButton);
    manager.AddChild(dialog);
    closeButton->onPointerDown = [&] { WidgetDeletionManager::ScheduleDelete(dialog); };
    closeButton->OnPointerDown(1, 1, 1);

    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_FALSE(dialog->IsAttached());
    EXPECT_FALSE(closeButton->IsAttached());
    EXPECT_TRUE(journal.empty());
    WidgetDeletionManager::ScheduleDelete(dialog); // twice queues once
    EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), 1u);

    manager.Update(0.016f);
    EXPECT_EQ(Join(journal), "dialog");
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
    delete closeButton; // the container does not own its children
}

TEST_F(DeferredDeletion, AQueuedWidgetDeletedByItsOwnerIsReportedOnceByClassName)
{
    DeathListener listener;
    auto token = WidgetDeletionManager::Instance().AddListener(&listener);
    auto* button = new ButtonBase(7);
    auto* plain = new Widget();
    WidgetDeletionManager::ScheduleDelete(button);
    WidgetDeletionManager::ScheduleDelete(plain);
    delete button;
    EXPECT_EQ(Join(listener.names), "ButtonBase");
    EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), 1u);
    WidgetDeletionManager::Flush(); // deletes only the plain widget
    EXPECT_EQ(Join(listener.names), "ButtonBase");
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
}

TEST_F(DeferredDeletion, WidgetsQueuedByADestructorDieInTheSameFlush)
{
    auto* parent = new SlowWidget(&journal, "parent");
    auto* first = new SlowWidget(&journal, "first");
    auto* second = new SlowWidget(&journal, "second");
    parent->AddChild(first);
    parent->AddChild(second);
    parent->scheduleOnDeath = { first, second };
    WidgetDeletionManager::ScheduleDelete(parent);
    WidgetDeletionManager::Flush();
    EXPECT_EQ(Join(journal), "parent; first; second");
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
}

TEST_F(DeferredDeletion, LargeQueuesAreDeletedWithinTheFrameBudget)
{
    struct Case {
        int queued;
        uint64_t costMs;
        size_t leftAfterFirstFrame;
    };
    const Case cases[] = {
        { 30, 5, 0 },  // small batches never read the clock
        { 31, 1, 20 }, // stops after the widget that crossed 10 ms
        { 31, 0, 0 },
        { 40, 20, 39 }, // at least one per frame
    };
    for (const Case& c : cases) {
        SteppedTimeSystem clock;
        ASSERT_TRUE(TimeSystem::IsInstalled(&clock));
        for (int i = 0; i < c.queued; ++i)
            WidgetDeletionManager::ScheduleDelete(new SlowWidget(&journal, "w", &clock, c.costMs));
        WidgetDeletionManager::Flush();
        EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), c.leftAfterFirstFrame) << c.queued;
        WidgetDeletionManager::FlushAll();
    }
}

TEST_F(DeferredDeletion, FlushingAnEmptyQueueDoesNothing)
{
    WidgetDeletionManager::FlushAll();
    WidgetDeletionManager::Flush();
    WidgetDeletionManager::ScheduleDelete(nullptr);
    WidgetDeletionManager::Instance().Enqueue(nullptr);
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
}

TEST_F(DeferredDeletion, TheManagerDeletesItsChildrenWhenItDies)
{
    auto* grandchild = new SlowWidget(&journal, "grandchild");
    {
        WidgetManager manager(nullptr);
        auto* child = new SlowWidget(&journal, "child");
        child->AddChild(grandchild);
        manager.AddChild(child);
    }
    // The grandchild was only detached with its parent, not deleted with it.
    EXPECT_EQ(Join(journal), "child");
    EXPECT_EQ(grandchild->GetParent(), nullptr);
    EXPECT_FALSE(grandchild->IsAttached());
    delete grandchild;
}

}
}
