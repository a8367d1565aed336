#include "engine/ui/tests/RecordingWidget.h"
#include "engine/ui/tests/TestWidgetHost.h"
#include "engine/ui/tests/WidgetHostChecks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Kest {
namespace {

using Testing::Join;
using Testing::Journal;
using Testing::Pt;
using Testing::RecordingWidget;
using Testing::TestWidgetHost;

class JournalManagerListener : public WidgetManagerListener {
public:
    explicit JournalManagerListener(Journal* journal) : m_journal(journal) {}
    void OnPointerDown(const PointF& p) override { m_journal->push_back("M.down " + Pt(p.x, p.y)); }
    void OnBeforePointerUp(const PointF& p) override { m_journal->push_back("M.beforeup " + Pt(p.x, p.y)); }
    void OnPointerUp(const PointF& p) override { m_journal->push_back("M.up " + Pt(p.x, p.y)); }

private:
    Journal* m_journal;
};

// Screen layout: A (10,10 50x50) holding C (15,15 20x20); B (100,10 50x50).
struct Scene {
    explicit Scene(bool touchMode)
    {
        manager.SetTouchMode(touchMode);
        manager.OnScreenResized(200, 200);
        manager.AddChild(&a);
        manager.AddChild(&b);
        a.AddChild(&c);
        journal.clear();
    }
    ~Scene() { manager.RemoveAllChildren(false, true); }

    RecordingWidget* Named(const std::string& name)
    {
        if (name == "A")
            return &a;
        if (name == "B")
            return &b;
        return &c;
    }

    // Runs one line of a script:
    //   move x y | down x y button | up x y button | frame | wheel n | key n |
    //   char n | keyup n | exit | tbegin id x y | tend id x y | tmove id x y |
    //   tcancel | tvalue id n | focus W | capture W | release | hide W |
    //   lock W | moveto W x y | filter mask | bypass W | mask W m | remove W
    void Run(const std::string& line)
    {
        std::istringstream in(line);
        std::string op;
        in >> op;
        int p1 = 0, p2 = 0, p3 = 0;
        std::string w;
        if (op == "move") {
            in >> p1 >> p2;
            manager.OnMouseMove(p1, p2);
        } else if (op == "down") {
            in >> p1 >> p2 >> p3;
            manager.OnMouseDown(p1, p2, p3);
        } else if (op == "up") {
            in >> p1 >> p2 >> p3;
            manager.OnMouseUp(p1, p2, p3);
        } else if (op == "frame") {
            manager.Update(0.016f);
        } else if (op == "wheel") {
            in >> p1;
            manager.OnMouseWheel(p1);
        } else if (op == "key") {
            in >> p1;
            manager.OnKeyDown(p1);
        } else if (op == "keyup") {
            in >> p1;
            manager.OnKeyUp(p1);
        } else if (op == "char") {
            in >> p1;
            manager.OnChar(p1);
        } else if (op == "exit") {
            manager.OnMouseLeave();
        } else if (op == "tbegin") {
            in >> p1 >> p2 >> p3;
            manager.OnTouchBegin(p1, p2, p3);
        } else if (op == "tend") {
            in >> p1 >> p2 >> p3;
            manager.OnTouchEnd(p1, p2, p3);
        } else if (op == "tmove") {
            in >> p1 >> p2 >> p3;
            manager.OnTouchMove(p1, p2, p3);
        } else if (op == "tcancel") {
            manager.OnTouchCancel();
        } else if (op == "tvalue") {
            in >> p1 >> p2;
            manager.OnTouchValue(p1, static_cast<float>(p2));
        } else if (op == "focus") {
            in >> w;
            manager.PushFocus(Named(w));
        } else if (op == "popfocus") {
            manager.PopFocus();
        } else if (op == "capture") {
            in >> w;
            Named(w)->Capture();
        } else if (op == "release") {
            a.ReleaseCapture();
        } else if (op == "hide") {
            in >> w;
            Named(w)->SetVisible(false);
        } else if (op == "lock") {
            in >> w;
            Named(w)->SetLocked(true);
        } else if (op == "focusable") {
            in >> w;
            Named(w)->SetFocusable(true);
        } else if (op == "moveto") {
            in >> w >> p1 >> p2;
            Named(w)->SetPosition(static_cast<float>(p1), static_cast<float>(p2));
        } else if (op == "filter") {
            in >> p1;
            manager.SetInputFilter(true, true, true, true, p1);
        } else if (op == "bypass") {
            in >> w;
            Named(w)->SetBypassInputFilter(true);
        } else if (op == "mask") {
            in >> w >> p1;
            Named(w)->SetInputMask(p1);
        } else if (op == "grab") {
            in >> w;
            Named(w)->captureOnDown = true;
        } else if (op == "remove") {
            in >> w;
            Named(w)->DetachFromParent();
        } else {
            ADD_FAILURE() << "unknown script step " << line;
        }
    }

    std::string RunScript(const std::string& script)
    {
        std::istringstream lines(script);
        std::string line;
        while (std::getline(lines, line, ';')) {
            if (line.find_first_not_of(' ') != std::string::npos)
                Run(line);
        }
        return Join(journal);
    }

    Journal journal;
    RecordingWidget a { &journal, "A", { 10, 10, 50, 50 } };
    RecordingWidget b { &journal, "B", { 100, 10, 50, 50 } };
    RecordingWidget c { &journal, "C", { 5, 5, 20, 20 } };
    WidgetManager manager { nullptr };
    JournalManagerListener managerListener { &journal };
    TokenPtr<WidgetManagerListener> managerToken { manager.AddListener(&managerListener) };
};

struct ScriptCase {
    const char* name;
    bool touchMode;
    const char* script;
    const char* expected;
};

void RunCases(const ScriptCase* begin, const ScriptCase* end)
{
    for (const ScriptCase* c = begin; c != end; ++c) {
        Scene scene(c->touchMode);
        EXPECT_EQ(scene.RunScript(c->script), c->expected) << c->name;
    }
}

TEST(InputRouting, MousePointer)
{
    const ScriptCase cases[] = {
        { "hover follows the pointer at the next frame", false, "move 20 20; frame; move 120 20; frame",
          "C.enter; C.move 5,5; C.leave; B.enter; B.move 20,10" },
        { "a move alone sends nothing", false, "move 20 20", "" },
        { "click: the left button is also touch 0", false, "move 20 20; frame; down 20 20 1; up 20 20 1",
          "C.enter; C.move 5,5; C.down 5,5 b1; M.down 20,20; C.tdown 0 20,20; M.beforeup 20,20; C.up 5,5 b1; "
          "C.tup 0 20,20; M.up 20,20" },
        { "release outside without capture goes to the widget under the pointer", false,
          "move 20 20; frame; down 20 20 2; move 120 20; up 120 20 2",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20; M.beforeup 120,20; C.leave; B.enter; "
          "B.move 20,10; B.up 20,10 b2; M.up 120,20" },
        { "with capture the release goes to the capturing widget in its coordinates", false,
          "grab C; move 20 20; frame; down 20 20 2; move 120 20; up 120 20 2",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20; M.beforeup 120,20; C.move 105,5; "
          "C.up 105,5 b2; M.up 120,20" },
        { "a captured widget gets moves without hover changes", false,
          "move 20 20; frame; capture C; move 120 20; frame; release; frame",
          "C.enter; C.move 5,5; C.move 105,5; C.leave; B.enter; B.move 20,10" },
        { "capture of another widget makes it hovered without an enter", false,
          "move 20 20; frame; capture B; move 30 30; frame", "C.enter; C.move 5,5; C.leave; B.move -70,20" },
        { "hover survives releases with a mouse", false, "move 20 20; frame; down 20 20 2; up 20 20 2; frame",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20; M.beforeup 20,20; C.up 5,5 b2; M.up 20,20" },
        { "leaving the window ends the hover", false, "move 20 20; frame; exit", "C.enter; C.move 5,5; C.leave" },
        { "leaving the window keeps a capture", false, "move 20 20; frame; capture C; exit",
          "C.enter; C.move 5,5" },
        { "a widget moved away from the still pointer hands the hover over", false,
          "move 20 20; frame; moveto C 30 30; frame", "C.enter; C.move 5,5; C.leave; A.enter; A.move 10,10" },
        { "hiding the hovered widget ends its hover", false, "move 20 20; frame; hide C; frame",
          "C.enter; C.move 5,5; C.leave" },
        { "wheel goes to the hovered widget without focus", false, "move 20 20; frame; wheel 3",
          "C.enter; C.move 5,5; C.wheel 3" },
        { "keys and characters without focus are dropped", false, "move 20 20; frame; key 65; char 66",
          "C.enter; C.move 5,5" },
        { "a press on nothing is dropped", false, "down 180 180 2", "" },
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(InputRouting, Focus)
{
    const ScriptCase cases[] = {
        { "a primary press focuses a focusable widget", false, "focusable C; move 20 20; frame; down 20 20 1",
          "C.enter; C.move 5,5; C.focus+; C.down 5,5 b1; M.down 20,20; C.tdown 0 20,20" },
        { "a secondary press does not", false, "focusable C; move 20 20; frame; down 20 20 2",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20" },
        { "a locked focusable widget never takes the focus", false,
          "focusable C; lock C; move 20 20; frame; down 20 20 2",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20" },
        { "keys, characters and wheel go to the top of the stack", false,
          "focus B; move 20 20; frame; key 65; keyup 65; char 66; wheel -1",
          "B.focus+; C.enter; C.move 5,5; B.keydown 65; B.keyup 65; B.char 66; B.wheel -1" },
        { "pushing a widget already in the stack moves it to the top", false, "focus A; focus B; focus A; popfocus",
          "A.focus+; A.focus-; B.focus+; B.focus-; A.focus+; A.focus-; B.focus+" },
        { "pushing the top again does nothing", false, "focus A; focus A", "A.focus+" },
        { "removing the focused widget focuses the one below it", false, "focus A; focus B; remove B",
          "A.focus+; A.focus-; B.focus+; B.focus-; A.focus+; B.detached" },
        { "removing a widget below the top sends no focus event", false, "focus A; focus B; remove A; popfocus",
          "A.focus+; A.focus-; B.focus+; C.detached; A.detached; B.focus-" },
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(InputRouting, TouchMode)
{
    const ScriptCase cases[] = {
        { "a press hovers and the release un-hovers", true, "down 20 20 1; up 20 20 1",
          "C.enter; C.down 5,5 b1; M.down 20,20; C.tdown 0 20,20; M.beforeup 20,20; C.move 5,5; C.up 5,5 b1; "
          "C.leave; C.tup 0 20,20; M.up 20,20" },
        { "hiding the hovered widget: the next press finds the one below", true,
          "down 20 20 2; hide C; down 20 20 2",
          "C.enter; C.down 5,5 b2; M.down 20,20; C.leave; A.enter; A.move 10,10; A.down 10,10 b2; M.down 20,20" },
        { "two touches: the first one's target gets both, only the first one presses", true,
          "tbegin 0 20 20; tbegin 1 120 20; tmove 1 125 20; tend 1 125 20; tend 0 20 20",
          "C.tdown 0 20,20; C.enter; C.down 5,5 b1; M.down 20,20; C.tdown 1 120,20; C.tmove 1 125,20; "
          "M.beforeup 125,20; C.tup 1 125,20; M.up 125,20; M.beforeup 20,20; C.tup 0 20,20; C.move 5,5; "
          "C.up 5,5 b1; C.leave; M.up 20,20" },
        { "the first touch moves the pointer", true, "tbegin 0 20 20; tmove 0 120 20; frame",
          "C.tdown 0 20,20; C.enter; C.down 5,5 b1; M.down 20,20; C.tmove 0 120,20; C.leave; B.enter; "
          "B.move 20,10" },
        { "touch cancel releases at -1,-1 and tells the touch target", true, "tbegin 0 20 20; tcancel; tvalue 0 5",
          "C.tdown 0 20,20; C.enter; C.down 5,5 b1; M.down 20,20; C.move 5,5; C.up -16,-16 b1; C.leave; "
          "C.tcancel" },
        { "touch values reach the touch target", true, "tbegin 0 20 20; tvalue 0 5",
          "C.tdown 0 20,20; C.enter; C.down 5,5 b1; M.down 20,20; C.tvalue 0 5" },
        { "touch ids of 32 and above are not recorded but still delivered", true, "tbegin 40 20 20; tend 40 20 20",
          "M.beforeup 20,20; M.up 20,20" },
        { "a mouse drag with the left button moves touch 0", true, "down 20 20 1; move 30 30; up 30 30 1",
          "C.enter; C.down 5,5 b1; M.down 20,20; C.tdown 0 20,20; C.tmove 0 30,30; M.beforeup 30,30; "
          "C.move 15,15; C.up 15,15 b1; C.leave; C.tup 0 30,30; M.up 30,30" },
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(InputRouting, InputFilter)
{
    const ScriptCase cases[] = {
        { "mask 0 refuses presses and releases but not hover and moves", false,
          "filter 0; move 20 20; frame; down 20 20 1; up 20 20 1",
          "C.enter; C.move 5,5; C.tdown 0 20,20; M.beforeup 20,20; C.tup 0 20,20; M.up 20,20" },
        { "a bypassing widget gets them", false, "filter 0; bypass B; move 120 20; frame; down 120 20 2",
          "B.enter; B.move 20,10; B.down 20,10 b2; M.down 120,20" },
        { "a matching mask lets them through", false, "filter 6; mask C 4; move 20 20; frame; down 20 20 2",
          "C.enter; C.move 5,5; C.down 5,5 b2; M.down 20,20" },
        { "buttons outside 1 to 3 are refused", false, "filter 6; mask C 4; move 20 20; frame; down 20 20 4",
          "C.enter; C.move 5,5" },
    };
    RunCases(std::begin(cases), std::end(cases));
}

TEST(InputRouting, ButtonFilterFlags)
{
    Scene scene(false);
    scene.c.SetInputMask(1);
    scene.manager.SetInputFilter(true, false, true, true, 1);
    EXPECT_FALSE(scene.manager.AcceptsInput(&scene.c, 1));
    EXPECT_TRUE(scene.manager.AcceptsInput(&scene.c, 2));
    scene.manager.SetInputFilter(false, false, false, false, 0);
    EXPECT_TRUE(scene.manager.AcceptsInput(&scene.c, 7));
}

TEST(InputRouting, NestedTreeChangeRefreshesTheHoverOnceAtItsEnd)
{
    Scene scene(false);
    scene.RunScript("move 120 20; frame");
    Journal journal;
    RecordingWidget outer(&journal, "outer", { 0, 0, 10, 10 });
    RecordingWidget inner(&journal, "inner", { 100, 10, 50, 50 });
    Widget* hoveredInside = nullptr;
    outer.onAttached = [&] {
        outer.AddChild(&inner);
        hoveredInside = scene.manager.GetHovered();
    };
    scene.manager.AddChild(&outer);
    EXPECT_EQ(hoveredInside, &scene.b); // not yet refreshed inside the outer change
    EXPECT_EQ(scene.manager.GetHovered(), &inner);
    EXPECT_EQ(Join(journal), "outer.attached; inner.attached; inner.enter; inner.move 20,10");
    scene.manager.RemoveChild(&outer);
    outer.RemoveChild(&inner);
}

TEST(InputRouting, ReleasedWidgetsLeaveEveryReference)
{
    Scene scene(true);
    scene.RunScript("tbegin 0 20 20; capture C; focus C");
    EXPECT_EQ(scene.manager.GetTouchTarget(), &scene.c);
    EXPECT_EQ(scene.manager.GetCaptured(), &scene.c);
    scene.a.DetachFromParent();
    EXPECT_EQ(scene.manager.GetTouchTarget(), nullptr);
    EXPECT_EQ(scene.manager.GetCaptured(), nullptr);
    EXPECT_EQ(scene.manager.GetHovered(), nullptr);
    EXPECT_EQ(scene.manager.GetFocusStackSize(), 0u);
    EXPECT_FALSE(scene.c.IsCaptured());
    EXPECT_FALSE(scene.c.IsFocused());
    EXPECT_FALSE(scene.c.IsHovered());
}

TEST(InputRouting, TheHostForwardsItsInputAndDrawsThroughTheManager)
{
    TestWidgetHost host;
    WidgetManager manager(&host);
    Testing::ExpectTheHostsTouchReachesTheWidgetThatIsDrawn(host, manager);
}

TEST(InputRouting, RenderingAppliesTheViewportOffsetAndDrawsTheCursorAtThePointer)
{
    TestWidgetHost host;
    WidgetManager manager(&host);
    Testing::ExpectTheDrawingFollowsTheHostsMarginsAndCursor(manager, [&host](const Testing::HostView& view) {
        host.leftMargin = view.leftMargin;
        host.topMargin = view.topMargin;
        host.scaleX = view.scale;
        host.scaleY = view.scale;
        host.cursorWidget = view.cursor;
        host.cursorSourceRect = { 0.0f, 0.0f, 8.0f, 8.0f };
        host.cursorHotSpot = view.hotSpot;
    });
}

TEST(InputRouting, ResizeSetsTheSizeAndTellsEveryWidget)
{
    struct Resized : Widget {
        void OnScreenResized() override { ++count; }
        int count { 0 };
    };
    WidgetManager manager(nullptr);
    Resized parent;
    Resized child;
    parent.AddChild(&child);
    manager.AddChild(&parent);
    manager.OnScreenResized(640, 480);
    EXPECT_EQ(manager.GetWidth(), 640.0f);
    EXPECT_EQ(manager.GetHeight(), 480.0f);
    EXPECT_EQ(manager.GetPixelScale(), 1.0f);
    EXPECT_EQ(parent.count, 1);
    EXPECT_EQ(child.count, 1);
    manager.RemoveChild(&parent);
}

}
}
