#include "engine/core/UpdatableList.h"

#include "engine/core/Updatable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Kest::Updatable;
using Kest::UpdatableList;

namespace {

class RecordingUpdatable : public Updatable {
public:
    RecordingUpdatable(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    void Update(float dt) override
    {
        m_log->push_back(m_name);
        if (onUpdate)
            onUpdate();
    }
    void OnAddedToList(UpdatableList*) override { ++added; }
    void OnRemovedFromList(UpdatableList*) override { ++removed; }

    std::function<void()> onUpdate;
    int added { 0 };
    int removed { 0 };

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

}

TEST(UpdatableList, AddingTwiceKeepsOneEntryButTellsTheHookTwice)
{
    std::vector<std::string> log;
    RecordingUpdatable a("a", &log);
    UpdatableList list; // after its updatables: its destruction tells them
    list.Add(&a);
    list.Add(&a);
    list.Add(nullptr);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(a.added, 2);
    EXPECT_TRUE(list.Contains(&a));
    EXPECT_FALSE(list.Contains(nullptr));
    list.UpdateAll(0.016f);
    EXPECT_EQ(log, (std::vector<std::string> { "a" }));
}

TEST(UpdatableList, RemovingAnAbsentUpdatableStillTellsIt)
{
    std::vector<std::string> log;
    RecordingUpdatable a("a", &log);
    UpdatableList list; // after its updatables: its destruction tells them
    list.Remove(&a);
    list.Remove(nullptr);
    EXPECT_EQ(a.removed, 1);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(UpdatableList, RemovalDuringAWalkNullsTheEntryAndSkipsIt)
{
    std::vector<std::string> log;
    RecordingUpdatable a("a", &log);
    RecordingUpdatable b("b", &log);
    RecordingUpdatable c("c", &log);
    RecordingUpdatable late("late", &log);
    UpdatableList list; // after its updatables: its destruction tells them
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.onUpdate = [&] {
        list.Remove(&b);
        // The count drops at once; the entry stays as a null until the walk ends.
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetEntries().size(), 3u);
        EXPECT_EQ(list.GetEntries()[1], nullptr);
        list.Add(&late); // reached in this same walk
    };
    list.UpdateAll(0.016f);
    EXPECT_EQ(log, (std::vector<std::string> { "a", "c", "late" }));
    EXPECT_EQ(list.GetEntries(), (std::vector<Updatable*> { &a, &c, &late }));
    EXPECT_EQ(list.GetIterationDepth(), 0);

    // Outside a walk removal erases at once.
    a.onUpdate = nullptr;
    list.Remove(&c);
    EXPECT_EQ(list.GetEntries(), (std::vector<Updatable*> { &a, &late }));
}

TEST(UpdatableList, NestedWalkCompactsOnlyWhenTheOuterOneEnds)
{
    std::vector<std::string> log;
    RecordingUpdatable a("a", &log);
    RecordingUpdatable b("b", &log);
    UpdatableList list; // after its updatables: its destruction tells them
    list.Add(&a);
    list.Add(&b);
    bool nested = false;
    a.onUpdate = [&] {
        if (nested)
            return;
        nested = true;
        list.Remove(&b);
        list.UpdateAll(0.0f); // inner walk sees only a
        EXPECT_EQ(list.GetEntries().size(), 2u); // not compacted by the inner walk
    };
    list.UpdateAll(0.0f);
    EXPECT_EQ(log, (std::vector<std::string> { "a", "a" }));
    EXPECT_EQ(list.GetEntries().size(), 1u);
}

TEST(UpdatableList, DestructionTellsEveryListedUpdatable)
{
    std::vector<std::string> log;
    RecordingUpdatable a("a", &log);
    RecordingUpdatable b("b", &log);
    {
        UpdatableList list;
        list.Add(&a);
        list.Add(&b);
    }
    EXPECT_EQ(a.removed, 1);
    EXPECT_EQ(b.removed, 1);
}
