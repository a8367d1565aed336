#include "engine/ui/tests/RecordingWidget.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace Kest {
namespace {

using Testing::Journal;
using Testing::RecordingWidget;

// A detached container with children "a" to "d" (bottom to top) whose updates
// are journaled.
struct Tree {
    explicit Tree(const char* names = "abcd")
    {
        for (const char* n = names; *n; ++n)
            Add(std::string(1, *n));
    }

    RecordingWidget* Add(const std::string& name)
    {
        auto widget = std::make_unique<RecordingWidget>(&journal, name);
        widget->logUpdates = true;
        RecordingWidget* raw = widget.get();
        widgets[name] = std::move(widget);
        root.AddChild(raw);
        return raw;
    }

    RecordingWidget* Make(const std::string& name)
    {
        auto widget = std::make_unique<RecordingWidget>(&journal, name);
        widget->logUpdates = true;
        RecordingWidget* raw = widget.get();
        widgets[name] = std::move(widget);
        return raw;
    }

    RecordingWidget* operator[](const std::string& name) { return widgets.at(name).get(); }

    // Names of the update calls of one walk, space separated.
    std::string Walk()
    {
        journal.clear();
        root.Update(0.0f);
        std::string text;
        for (const auto& line : journal)
            text += (text.empty() ? "" : " ") + line.substr(0, line.find('.'));
        return text;
    }

    std::string Order() const
    {
        std::string text;
        const auto& list = root.GetChildren();
        for (int i = 0; i < list.GetEntryCount(); ++i) {
            const Widget* w = list.GetEntry(i);
            text += (text.empty() ? "" : " ") + (w ? static_cast<const RecordingWidget*>(w)->GetName() : "_");
        }
        return text;
    }

    void ExpectClean() const
    {
        const auto& list = root.GetChildren();
        EXPECT_EQ(list.GetWalkCount(), 0);
        EXPECT_FALSE(list.IsDirty());
        EXPECT_EQ(list.GetEntryCount(), list.GetCount());
        EXPECT_EQ(list.GetShiftCount(), list.GetEntryCount());
        for (int i = 0; i < list.GetEntryCount(); ++i)
            EXPECT_NE(list.GetEntry(i), nullptr);
        if (list.GetEntryCount() > 0) {
            EXPECT_EQ(list.GetFirst(), list.GetEntry(0));
            EXPECT_EQ(list.GetLast(), list.GetEntry(list.GetEntryCount() - 1));
        }
    }

    Journal journal;
    // Declared before the root so that the root dies first and the widgets
    // outlive the list that refers to them.
    std::map<std::string, std::unique_ptr<RecordingWidget>> widgets;
    WidgetContainer root;
};

TEST(ChildList, ChangesMadeDuringAWalk)
{
    struct Case {
        const char* actor;   // child whose update makes the change
        const char* change;  // remove, front, back, add
        const char* target;
        const char* visited; // the walk's updates
        const char* after;   // order once the walk ended
    };
    const Case cases[] = {
        { "b", "remove", "b", "a b c d", "a c d" },   // the child being visited
        { "b", "remove", "c", "a b d", "a b d" },     // a child not yet visited
        { "c", "remove", "a", "a b c d", "b c d" },   // an already visited child
        { "a", "remove", "d", "a b c", "a b c" },     // the last child
        { "b", "back", "d", "a b c", "d a b c" },     // insertion at 0 before the walk's place
        { "c", "back", "c", "a b c d", "c a b d" },   // the current child: not visited twice
        { "b", "back", "a", "a b c d", "a b c d" },   // already first: nothing
        { "b", "add", "e", "a b c d e", "a b c d e" },
        { "b", "front", "c", "a b d c", "a b d c" },   // not yet reached: once, at the top
        { "b", "front", "a", "a b c d a", "b c d a" }, // already visited: again at the top
    };
    for (const Case& c : cases) {
        Tree tree;
        RecordingWidget* actor = tree[c.actor];
        const std::string change = c.change;
        const std::string target = c.target;
        bool done = false;
        actor->onUpdate = [&] {
            if (done)
                return;
            done = true;
            if (change == "remove")
                tree.root.RemoveChild(tree[target]);
            else if (change == "back")
                tree.root.SendToBack(tree[target]);
            else if (change == "front")
                tree.root.BringToFront(tree[target]);
            else if (change == "add")
                tree.root.AddChild(tree.Make(target));
        };
        SCOPED_TRACE(std::string(c.actor) + " " + c.change + " " + c.target);
        EXPECT_EQ(tree.Walk(), c.visited);
        EXPECT_EQ(tree.Order(), c.after);
        tree.ExpectClean();
    }
}

TEST(ChildList, NestedWalksCleanUpOnceWhenTheOutermostEnds)
{
    Tree tree;
    const auto& list = tree.root.GetChildren();
    int entriesInside = 0;
    bool dirtyInside = false;
    tree["b"]->onUpdate = [&] {
        tree.root.RemoveChild(tree["c"]);
        // A handler that walks the same list (the hit search walks it backwards).
        tree.root.FindWidgetAt(1000.0f, 1000.0f);
        entriesInside = list.GetEntryCount();
        dirtyInside = list.IsDirty();
    };
    EXPECT_EQ(tree.Walk(), "a b d");
    EXPECT_EQ(entriesInside, 4); // the hole stays until the outer walk ends
    EXPECT_TRUE(dirtyInside);
    EXPECT_EQ(tree.Order(), "a b d");
    tree.ExpectClean();
}

TEST(ChildList, SortRequestedDuringAWalkWaitsForItsEnd)
{
    Tree tree;
    auto descending = [](Widget* l, Widget* r) {
        return static_cast<RecordingWidget*>(l)->GetName() > static_cast<RecordingWidget*>(r)->GetName();
    };
    std::string orderInside;
    tree["a"]->onUpdate = [&] {
        tree.root.SortChildren(descending);
        orderInside = tree.Order();
    };
    EXPECT_EQ(tree.Walk(), "a b c d");
    EXPECT_EQ(orderInside, "a b c d");
    EXPECT_EQ(tree.Order(), "d c b a");
    tree.ExpectClean();

    // Without a walk the sort is immediate.
    tree["a"]->onUpdate = nullptr;
    tree.root.SortChildren([](Widget* l, Widget* r) {
        return static_cast<RecordingWidget*>(l)->GetName() < static_cast<RecordingWidget*>(r)->GetName();
    });
    EXPECT_EQ(tree.Order(), "a b c d");
}

TEST(ChildList, InsertAboveAndBelow)
{
    struct Case {
        const char* op;
        const char* child;
        const char* reference;
        const char* after;
    };
    const Case cases[] = {
        { "below", "d", "a", "d a b c" },
        { "below", "d", "b", "a d b c" },
        { "below", "a", "d", "b c a d" },
        { "above", "a", "d", "b c d a" },
        { "above", "d", "a", "a d b c" },
        { "above", "a", "c", "b c a d" },
        // A reference outside the list, or the child itself, changes nothing
        // (the child used to drop out of the order while staying attached).
        { "below", "b", "x", "a b c d" },
        { "above", "b", "x", "a b c d" },
        { "below", "b", "b", "a b c d" },
        { "above", "c", "c", "a b c d" },
    };
    for (const Case& c : cases) {
        Tree tree;
        tree.Make("x");
        if (std::string(c.op) == "below")
            tree.root.InsertBelow(tree[c.child], tree[c.reference]);
        else
            tree.root.InsertAbove(tree[c.child], tree[c.reference]);
        SCOPED_TRACE(std::string(c.op) + " " + c.child + " " + c.reference);
        EXPECT_EQ(tree.Order(), c.after);
        EXPECT_EQ(tree.root.GetChildCount(), 4);
        EXPECT_EQ(tree.Walk(), c.after);
        tree.ExpectClean();
    }
}

TEST(ChildList, InsertionDuringAWalkKeepsTheWalksPlace)
{
    Tree tree;
    tree.Make("x");
    tree["c"]->onUpdate = [&] {
        if (!tree["x"]->GetParent()) {
            tree["x"]->SetUpdateSuspended(true);
            tree.root.AddChild(tree["x"]);
            tree.root.InsertBelow(tree["x"], tree["b"]); // before the walk's place
        }
    };
    EXPECT_EQ(tree.Walk(), "a b c d");
    EXPECT_EQ(tree.Order(), "a x b c d");
    tree.ExpectClean();
}

TEST(ChildList, ReverseWalksSkipHolesAndIteratorsCompareByPosition)
{
    int items[5] { 0, 1, 2, 3, 4 };
    SafeIterableContainer<int> list;
    for (int& item : items)
        list.PushBack(&item);
    std::string seen;
    {
        SafeIterator<int> walk = list.ReverseBegin();
        for (; !walk.IsAtEnd(); walk.Prev()) {
            const int value = *walk.Get();
            seen += std::to_string(value);
            if (value == 3) {
                list.Remove(&items[2]);  // not yet visited: skipped
                list.Remove(&items[4]);  // already visited
                list.PushFront(&items[4]); // an insertion below keeps the walk's place
            }
        }
        SafeIterator<int> other = list.Begin();
        SafeIterator<int> ended = list.Begin();
        ended.End();
        EXPECT_TRUE(walk == ended); // both at the end
        EXPECT_FALSE(other == walk);
        EXPECT_EQ(list.GetWalkCount(), 2);
    }
    EXPECT_EQ(seen, "43104");
    EXPECT_EQ(list.GetWalkCount(), 0);
    EXPECT_EQ(list.GetEntryCount(), 4);
    EXPECT_EQ(*list.GetFirst(), 4);
    EXPECT_EQ(*list.GetLast(), 3);
}

TEST(ChildList, RemovingAWidgetThatIsNotAChildChangesNothing)
{
    Tree tree;
    tree.Make("x");
    tree.root.RemoveChild(tree["x"]);
    tree.root.RemoveChild(nullptr);
    tree.root.AddChild(nullptr);
    EXPECT_EQ(tree.Order(), "a b c d");
    EXPECT_EQ(tree["a"]->GetParent(), &tree.root);
}

TEST(ChildList, DestroyingAContainerClearsTheParentLinks)
{
    Journal journal;
    RecordingWidget child(&journal, "child");
    {
        WidgetContainer root;
        root.AddChild(&child);
        EXPECT_EQ(child.GetParent(), &root);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
}

}
}
