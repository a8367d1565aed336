#include "engine/core/MetainfoSink.h"
#include "engine/ui/CanvasStateGuard.h"
#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kest {
namespace {

using Testing::Join;
using Testing::Journal;
using Testing::Pt;
using Testing::RecordingWidget;

// A manager without an application (a plain tree root) with, in screen
// coordinates: A (10,10 50x50) holding C (15,15 20x20) and D (15,15 10x10,
// above C), and B (100,10 50x50) on top.
struct Scene {
    Scene()
    {
        manager.OnScreenResized(200, 200);
        manager.AddChild(&a);
        manager.AddChild(&b);
        a.AddChild(&c);
        a.AddChild(&d);
        journal.clear();
    }
    ~Scene()
    {
        manager.RemoveAllChildren(false, true);
    }

    Journal journal;
    RecordingWidget a { &journal, "A", { 10, 10, 50, 50 } };
    RecordingWidget b { &journal, "B", { 100, 10, 50, 50 } };
    RecordingWidget c { &journal, "C", { 5, 5, 20, 20 } };
    RecordingWidget d { &journal, "D", { 5, 5, 10, 10 } };
    WidgetManager manager { nullptr };
};

std::string NameOf(Widget* widget)
{
    return widget ? static_cast<RecordingWidget*>(widget)->GetName() : "none";
}

TEST(WidgetTree, HitSearchFindsTheDeepestTopMostUsableWidget)
{
    struct Case {
        float x, y;
        const char* setup; // what is changed before the search
        const char* found;
    };
    const Case cases[] = {
        { 16, 16, "", "D" },             // D lies above C
        { 30, 30, "", "C" },             // outside D, inside C
        { 50, 50, "", "A" },
        { 60, 30, "", "none" },          // right edge of A is outside
        { 10, 10, "", "A" },             // top-left corner is inside
        { 120, 20, "", "B" },
        { 16, 16, "hide D", "C" },
        { 16, 16, "D not hit-testable", "C" },
        { 16, 16, "A not hit-testable", "D" },   // its children are still searched
        { 50, 50, "A not hit-testable", "none" },
        { 16, 16, "hide A", "none" },            // nor are the children of a hidden one
        { 16, 16, "lock D", "D" },               // locked widgets are found
    };
    for (const Case& c : cases) {
        Scene s;
        const std::string setup = c.setup;
        if (setup == "hide D")
            s.d.SetVisible(false);
        if (setup == "D not hit-testable")
            s.d.SetHitTestable(false);
        if (setup == "A not hit-testable")
            s.a.SetHitTestable(false);
        if (setup == "hide A")
            s.a.SetVisible(false);
        if (setup == "lock D")
            s.d.SetLocked(true);
        EXPECT_EQ(NameOf(s.manager.FindWidgetAt(c.x, c.y)), c.found) << Pt(c.x, c.y) << " " << setup;
    }
}

TEST(WidgetTree, DetachedChildrenAreNotFound)
{
    Journal journal;
    WidgetContainer root;
    RecordingWidget child(&journal, "child", { 0, 0, 10, 10 });
    root.AddChild(&child);
    EXPECT_EQ(root.FindWidgetAt(5, 5), nullptr); // no manager: not attached
    root.RemoveChild(&child);
}

TEST(WidgetTree, HitTestIsHalfOpen)
{
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        { 0, 0, true }, { 19.99f, 9.99f, true }, { 20, 5, false }, { 5, 10, false }, { -0.01f, 5, false },
    };
    Widget w;
    w.SetRect(3, 4, 20, 10);
    for (const Case& c : cases)
        EXPECT_EQ(w.HitTest(c.x, c.y), c.hit) << Pt(c.x, c.y);
    Widget empty;
    EXPECT_FALSE(empty.HitTest(0, 0));
}

TEST(WidgetTree, CoordinatesConvertThroughTheParents)
{
    Scene s;
    EXPECT_EQ(s.c.LocalToScreen(1, 2), (PointF { 16, 17 }));
    EXPECT_EQ(s.c.ScreenToLocal(16, 17), (PointF { 1, 2 }));
    // The root's own position is never applied.
    EXPECT_EQ(s.manager.LocalToScreen(5, 5), (PointF { 5, 5 }));
}

TEST(WidgetTree, AttachAndDetachReachTheWholeSubtreeChildrenFirstOnDetach)
{
    Journal journal;
    WidgetManager manager(nullptr);
    RecordingWidget parent(&journal, "P");
    RecordingWidget child(&journal, "K");
    RecordingWidget grandchild(&journal, "G");
    parent.AddChild(&child);
    child.AddChild(&grandchild);
    EXPECT_TRUE(journal.empty()); // a detached tree tells nobody

    manager.AddChild(&parent);
    EXPECT_EQ(Join(journal), "P.attached; K.attached; G.attached");
    EXPECT_EQ(grandchild.GetManager(), &manager);

    journal.clear();
    manager.RemoveChild(&parent);
    EXPECT_EQ(Join(journal), "G.detached; K.detached; P.detached");
    EXPECT_EQ(grandchild.GetManager(), nullptr);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &parent);
}

TEST(WidgetTree, DrawsOwnContentUnderChildrenBottomToTopInLocalCoordinates)
{
    Scene s;
    Canvas canvas(nullptr, nullptr);
    s.manager.Draw(canvas);
    EXPECT_EQ(Join(s.journal), "A.draw 10,10; C.draw 15,15; D.draw 15,15; B.draw 100,10");
    EXPECT_EQ(canvas.GetTransform().translationX, 0.0f);

    s.journal.clear();
    s.a.SetVisible(false);
    s.manager.Draw(canvas);
    EXPECT_EQ(Join(s.journal), "B.draw 100,10");
}

// Moves the canvas origin by its offset and journals its application.
class ShiftEffect : public CanvasEffect {
public:
    ShiftEffect(Journal* journal, std::string name, float offset)
        : m_journal(journal), m_name(std::move(name)), m_offset(offset) {}
    ~ShiftEffect() override { m_journal->push_back(m_name + ".deleted"); }
    void Apply(Canvas& canvas) override
    {
        m_journal->push_back(m_name + ".apply");
        canvas.Translate(m_offset, 0);
    }
    void Update(float dt) override { m_journal->push_back(m_name + ".update"); }

private:
    Journal* m_journal;
    std::string m_name;
    float m_offset;
};

TEST(WidgetTree, EffectsApplyInPriorityOrderToTheWidgetAndItsSubtreeOnly)
{
    Scene s;
    auto late = s.a.AddCanvasEffect(std::make_unique<ShiftEffect>(&s.journal, "late", 1000), 5);
    auto first = s.a.AddCanvasEffect(std::make_unique<ShiftEffect>(&s.journal, "first", 1), 1);
    auto second = s.a.AddCanvasEffect(std::make_unique<ShiftEffect>(&s.journal, "second", 100), 1);
    EXPECT_EQ(s.a.AddCanvasEffect(nullptr, 0), nullptr);

    Canvas canvas(nullptr, nullptr);
    s.manager.Draw(canvas);
    EXPECT_EQ(Join(s.journal), "first.apply; second.apply; late.apply; A.draw 1111,10; C.draw 1116,15; "
                               "D.draw 1116,15; B.draw 100,10");
    EXPECT_EQ(canvas.GetStateDepth(), 0);

    s.journal.clear();
    first.reset(); // equal priorities keep their order; the others stay
    s.manager.Update(0.016f);
    EXPECT_EQ(Join(s.journal), "first.deleted; second.update; late.update");
}

TEST(WidgetTree, StateGuardAppliesEffectsOnlyWhenThereAreAny)
{
    Journal journal;
    Canvas canvas(nullptr, nullptr);
    Widget widget;
    {
        CanvasStateGuard none(widget.FindCanvasEffects(), canvas);
        EXPECT_EQ(canvas.GetStateDepth(), 0);
    }
    auto token = widget.AddCanvasEffect(std::make_unique<ShiftEffect>(&journal, "fx", 7), 0);
    {
        CanvasStateGuard guard(widget.FindCanvasEffects(), canvas);
        EXPECT_EQ(canvas.GetStateDepth(), 1);
        EXPECT_EQ(canvas.GetTransform().translationX, 7.0f);
    }
    EXPECT_EQ(canvas.GetStateDepth(), 0);
    EXPECT_EQ(canvas.GetTransform().translationX, 0.0f);
}

struct RecordingSink : MetainfoSink {
    void BeginObject(const char* className) override { lines.push_back(std::string("object ") + className); }
    void SetIdentifier(const char* identifier) override { lines.push_back(std::string("id ") + identifier); }
    void WriteFloat(const char* name, float value) override
    {
        lines.push_back(std::string(name) + "=" + Testing::Num(value));
    }
    Journal lines;
};

TEST(WidgetTree, MetainfoReportsTheScreenRectangle)
{
    Scene s;
    RecordingSink sink;
    s.c.WriteMetainfo(sink);
    EXPECT_EQ(Join(sink.lines), "object Widget; left=15; top=15; right=35; bottom=35");

    // A root reports its size from the origin whatever its position.
    RecordingSink rootSink;
    Widget root;
    root.SetRect(40, 50, 30, 20);
    root.WriteMetainfo(rootSink);
    EXPECT_EQ(Join(rootSink.lines), "object Widget; left=0; top=0; right=30; bottom=20");
}

class JournalListener : public WidgetListener {
public:
    explicit JournalListener(Journal* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void OnWidgetDestroyed(Widget* widget) override
    {
        m_journal->push_back(m_name + ".destroyed");
        if (dropTokenOnDestroy)
            token.reset();
    }
    void OnWidgetPointerDown(Widget* widget, float x, float y, int button) override
    {
        m_journal->push_back(m_name + ".heard down " + Pt(x, y));
    }

    bool dropTokenOnDestroy { false };
    TokenPtr<WidgetListener> token;

private:
    Journal* m_journal;
    std::string m_name;
};

TEST(WidgetTree, PointerEventsBubbleToAParentThatAsksBeforeListenersHear)
{
    Scene s;
    JournalListener listener(&s.journal, "L");
    listener.token = s.c.AddListener(&listener);
    s.a.SetReceivesChildPointerEvents(true);
    s.c.OnPointerDown(3, 4, 1);
    EXPECT_EQ(Join(s.journal), "C.down 3,4 b1; A.down 3,4 b1; L.heard down 3,4");

    // A bare container parent never receives them.
    Journal journal;
    WidgetContainer bare;
    RecordingWidget child(&journal, "K");
    bare.AddChild(&child);
    child.OnPointerDown(1, 1, 1);
    EXPECT_EQ(Join(journal), "K.down 1,1 b1");
    bare.RemoveChild(&child);
}

TEST(WidgetTree, ListenersDroppingTheirTokensWhileTheWidgetDiesDisturbNobody)
{
    Journal journal;
    JournalListener first(&journal, "first");
    JournalListener second(&journal, "second");
    {
        Widget widget;
        first.token = widget.AddListener(&first);
        second.token = widget.AddListener(&second);
        first.dropTokenOnDestroy = true;
    }
    EXPECT_EQ(Join(journal), "first.destroyed; second.destroyed");
    EXPECT_TRUE(second.token->IsDetached());
}

TEST(WidgetTree, DestroyingAChildDuringItsParentsWalkLeavesASkippedHole)
{
    Journal journal;
    WidgetContainer root;
    auto* doomed = new RecordingWidget(&journal, "doomed");
    RecordingWidget killer(&journal, "killer");
    RecordingWidget last(&journal, "last");
    killer.logUpdates = doomed->logUpdates = last.logUpdates = true;
    root.AddChild(&killer);
    root.AddChild(doomed);
    root.AddChild(&last);
    killer.onUpdate = [&] { delete doomed; };
    root.Update(0);
    EXPECT_EQ(Join(journal), "killer.update; last.update");
    EXPECT_EQ(root.GetChildCount(), 2);
    root.RemoveAllChildren(false, false);
}

TEST(WidgetTree, HoverGoesStaleOnlyForShownHitTestableAttachedWidgets)
{
    struct Case {
        const char* setup;
        bool stale;
    };
    const Case cases[] = { { "", true }, { "hidden", false }, { "not hit-testable", false }, { "detached", false } };
    for (const Case& c : cases) {
        Scene scene;
        const std::string setup = c.setup;
        scene.manager.RefreshHover(); // clears the flag
        if (setup == "hidden")
            scene.b.SetVisible(false);
        if (setup == "not hit-testable")
            scene.b.SetHitTestable(false);
        if (setup == "detached")
            scene.manager.RemoveChild(&scene.b);
        scene.manager.RefreshHover();
        scene.b.SetPosition(1, 1);
        EXPECT_EQ(scene.manager.IsHoverStale(), c.stale) << setup;
        scene.manager.RefreshHover();
        scene.b.SetSize(5, 5);
        EXPECT_EQ(scene.manager.IsHoverStale(), c.stale) << setup;
    }
}

TEST(WidgetTree, RemoveAllChildrenSchedulesDeletionOnlyWhenAttached)
{
    Journal journal;
    {
        WidgetContainer detached;
        RecordingWidget kept(&journal, "kept");
        detached.AddChild(&kept);
        detached.RemoveAllChildren(true, false);
        EXPECT_FALSE(kept.IsPendingDeletion());
        EXPECT_EQ(kept.GetParent(), nullptr);
    }
    WidgetManager manager(nullptr);
    auto* one = new RecordingWidget(&journal, "one");
    auto* two = new RecordingWidget(&journal, "two");
    auto* inner = new RecordingWidget(&journal, "inner");
    one->AddChild(inner);
    manager.AddChild(one);
    manager.AddChild(two);
    manager.RemoveAllChildren(true, true);
    EXPECT_TRUE(one->IsPendingDeletion());
    EXPECT_TRUE(two->IsPendingDeletion());
    EXPECT_TRUE(inner->IsPendingDeletion());
    EXPECT_EQ(WidgetDeletionManager::Instance().GetQueueLength(), 3u);
    WidgetDeletionManager::FlushAll();
    EXPECT_TRUE(WidgetDeletionManager::Instance().IsEmpty());
}

}
}
