#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/RecordingWidget.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kest::Testing {

// What a widget manager must get from any host, checked once for the host
// double and for the application that really hosts a manager.

// A touch the host dispatches reaches the widget under it as a touch and as a
// click of the first button, and the manager draws through its own canvas.
template <class Host>
void ExpectTheHostsTouchReachesTheWidgetThatIsDrawn(Host& host, WidgetManager& manager)
{
    ASSERT_NE(manager.GetCanvas(), nullptr);
    Journal journal;
    RecordingWidget widget(&journal, "W", { 10, 10, 20, 20 });
    manager.AddChild(&widget);
    host.DispatchTouchBegin(0, 15, 15);
    host.DispatchTouchEnd(0, 15, 15);
    manager.Render();
    EXPECT_EQ(Join(journal), "W.attached; W.tdown 0 15,15; W.enter; W.down 5,5 b1; W.tup 0 15,15; W.move 5,5; "
                             "W.up 5,5 b1; W.leave; W.draw 10,10");
    manager.RemoveChild(&widget);
}

// What a host is told about its view: its margins, one scale for both axes,
// and its cursor widget with the cursor's hot spot (null: no cursor widget).
struct HostView {
    int leftMargin { 0 };
    int topMargin { 0 };
    float scale { 1.0f };
    Widget* cursor { nullptr };
    PointI hotSpot;
};
using SetHostView = std::function<void(const HostView& view)>;

// The drawing is moved by the host's margins times its scale, and the cursor
// widget is drawn at the pointer less its hot spot; the canvas is left as it
// was found.
inline void ExpectTheDrawingFollowsTheHostsMarginsAndCursor(WidgetManager& manager, const SetHostView& setView)
{
    Journal journal;
    RecordingWidget widget(&journal, "W", { 10, 10, 20, 20 });
    RecordingWidget cursor(&journal, "cursor", { 0, 0, 8, 8 });
    manager.AddChild(&widget);
    HostView view;
    view.leftMargin = 5;
    view.topMargin = 3;
    view.scale = 1.5f; // 7.5 and 4.5 round away from zero
    view.cursor = &cursor;
    view.hotSpot = { 2, 1 };
    setView(view);
    manager.OnMouseMove(50, 40);
    manager.Update(0.016f);
    journal.clear();
    manager.Render();
    EXPECT_EQ(Join(journal), "W.draw 18,15; cursor.draw 56,44");
    EXPECT_EQ(manager.GetCanvas()->GetStateDepth(), 0);
    view.cursor = nullptr;
    view.hotSpot = {};
    setView(view);
    manager.RemoveChild(&widget);
}

}
