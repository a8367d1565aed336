#pragma once

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/render/Canvas.h"
#include "engine/time/Timer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutLoader.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIScrollWidget.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"
#include "engine/ui/tests/UITestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// A list item that remembers where it was drawn on the screen and under which
// clip rectangle, so a test can see what the clip panel did to it.
class ScrollProbeItem : public UIWidget {
    KEST_METAINFO(ScrollProbeItem, UIWidget)
public:
    void OnDraw(Canvas& canvas) override
    {
        ++draws;
        origin = canvas.TransformPoint(0.0f, 0.0f);
        clip = canvas.GetClipRect();
    }
    int draws { 0 };
    PointF origin;
    RectF clip;
};

// A list item (or a widget behind a scroll view) that notes the pointer
// events it receives, with its name and, for presses, releases and moves,
// the point in its own coordinates: "down item1 50,10". Notes go to Sink()
// while a test has set it.
class ScrollPointerProbe : public UIWidget {
    KEST_METAINFO(ScrollPointerProbe, UIWidget)
public:
    static std::function<void(std::string)>& Sink()
    {
        static std::function<void(std::string)> sink;
        return sink;
    }

    void OnPointerEnter() override
    {
        UIWidget::OnPointerEnter();
        Note("enter", nullptr);
    }
    void OnPointerLeave() override
    {
        UIWidget::OnPointerLeave();
        Note("leave", nullptr);
    }
    void OnPointerDown(float x, float y, int button) override
    {
        UIWidget::OnPointerDown(x, y, button);
        const PointF point { x, y };
        Note("down", &point);
    }
    void OnPointerUp(float x, float y, int button) override
    {
        UIWidget::OnPointerUp(x, y, button);
        const PointF point { x, y };
        Note("up", &point);
    }
    void OnPointerMove(float x, float y) override
    {
        const PointF point { x, y };
        if (notesMoves)
            Note("move", &point);
    }
    bool notesMoves { false };

private:
    void Note(const char* what, const PointF* point)
    {
        if (!Sink())
            return;
        std::string line = std::string(what) + " " + GetName().c_str();
        if (point) {
            char text[48];
            std::snprintf(text, sizeof text, " %g,%g", point->x, point->y);
            line += text;
        }
        Sink()(line);
    }
};

// A scroll view layout named `name` of `itemCount` 200x40 ScrollPointerProbe
// items ("item0" ...) in a vertical container ("items", 200 wide and
// `containerHeight` high), seen
// through a 200x100 window, with an overlay of the class and custom
// properties (a JSON array text) laid over the whole window.
inline std::string OverlayListLayout(const std::string& name, const std::string& overlayClass,
                                     const std::string& overlayProperties = "[]", int itemCount = 5,
                                     int containerHeight = 200)
{
    std::string items;
    for (int i = 0; i < itemCount; ++i) {
        items += std::string(i ? ", " : "") + R"({ "_class": "ScrollPointerProbe", "_name": "item)"
                 + std::to_string(i) + R"(", "Width": 200, "Height": 40, "IsVisibleForMouse": true })";
    }
    return R"(, { "_name": ")" + name + R"(", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIWidgetsContainer", "_name": "items", "Width": 200, "Height": )" + std::to_string(containerHeight) + R"(,
          "customProperty": [ { "name": "vertical", "value": true } ], "widgets": [ )" + items + R"( ] },
        { "_class": ")" + overlayClass + R"(", "_name": "overlay", "Width": 200, "Height": 100,
          "customProperty": )" + overlayProperties + R"( } ] })";
}

// A widget that only records the controllers it is handed.
class ScrollProbeModifier : public UIWidget, public ScrollWidgetInterface {
    KEST_METAINFO(ScrollProbeModifier, UIWidget)
public:
    void SetScrollController(ScrollController* controller) override
    {
        this->controller = controller;
        ++calls;
    }
    ScrollController* controller { nullptr };
    int calls { 0 };
};

// Everything a controller tells its listeners, one line per event.
class ScrollEventLog : public ScrollControllerListener {
public:
    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override
    {
        lines.push_back("move " + std::to_string(kind));
    }
    void OnViewportChanged(Widget* viewport) override { lines.push_back(viewport ? "viewport" : "viewport null"); }
    void OnContentChanged(Widget* content) override
    {
        lines.push_back(content ? "content " + std::string(static_cast<UIWidget*>(content)->GetName().c_str())
                                : "content null");
    }
    void OnLayoutChanged() override { lines.push_back("layout"); }
    void OnControllerDestroyed() override { lines.push_back("destroyed"); }
    std::vector<std::string> lines;
};

inline std::unique_ptr<JsonObject> ParseJson(const std::string& text)
{
    MemoryStream stream(text.c_str(), static_cast<int32_t>(text.size()));
    return JsonTextReader::ReadStream(&stream);
}

// A scroll view of five 200x40 items in a 200x100 window, placed at (50, 60)
// on a 400x300 screen; the scroll view's layout also holds two arrow buttons.
// Each test may add layouts of its own before building.
class ScrollLayoutTest : public ::testing::Test {
protected:
    static constexpr const char* ListLayout = R"(
    { "_name": "ScrollList", "Width": 200, "Height": 100, "widgets": [
        { "_class": "UIScrollButton", "_name": "up", "X": 90, "Y": 0, "Width": 20, "Height": 10 },
        { "_class": "UIWidgetsContainer", "_name": "items", "Width": 200, "Height": 200,
          "customProperty": [ { "name": "vertical", "value": true } ],
          "widgets": [
            { "_class": "ScrollProbeItem", "_name": "item0", "Width": 200, "Height": 40, "IsVisibleForMouse": true },
            { "_class": "ScrollProbeItem", "_name": "item1", "Width": 200, "Height": 40, "IsVisibleForMouse": true },
            { "_class": "ScrollProbeItem", "_name": "item2", "Width": 200, "Height": 40, "IsVisibleForMouse": true },
            { "_class": "ScrollProbeItem", "_name": "item3", "Width": 200, "Height": 40, "IsVisibleForMouse": true },
            { "_class": "ScrollProbeItem", "_name": "item4", "Width": 200, "Height": 40, "IsVisibleForMouse": true } ] },
        { "_class": "UIScrollButton", "_name": "down", "X": 90, "Y": 90, "Width": 20, "Height": 10 },
        { "_class": "ScrollProbeModifier", "_name": "other", "Width": 200, "Height": 300 } ] })";

    void SetUp() override
    {
        UILayoutLoader::RegisterClass(StringT<char>("ScrollProbeItem"), [] { return std::make_unique<ScrollProbeItem>(); });
        UILayoutLoader::RegisterClass(StringT<char>("ScrollProbeModifier"),
                                      [] { return std::make_unique<ScrollProbeModifier>(); });
        UILayoutLoader::RegisterClass(StringT<char>("ScrollPointerProbe"),
                                      [] { return std::make_unique<ScrollPointerProbe>(); });
        UIManager::SetInstance(&registry);
        Timer::SetClockSource(&now);
    }
    void TearDown() override
    {
        Timer::SetClockSource(nullptr);
        if (screen) {
            manager.RemoveChild(screen.get());
            screen.reset();
        }
        UIManager::SetInstance(nullptr);
        WidgetDeletionManager::FlushAll();
    }

    // Writes the library as a layout file, loads it through the registry, and
    // builds and attaches the "Screen" layout whose scroll view has the given
    // custom properties (a JSON array text).
    void Build(const std::string& scrollProperties, const std::string& extraLayouts = "",
               const std::string& scrollLayout = "ScrollList")
    {
        const std::string document = std::string(R"({ "layouts": [ )") + ListLayout + extraLayouts + R"(,
          { "_name": "Screen", "Width": 400, "Height": 300, "widgets": [
            { "_class": "UIScrollWidget", "_name": "scroll", "Layout": ")" + scrollLayout + R"(",
              "X": 50, "Y": 60, "Width": 200, "Height": 100, "customProperty": )" + scrollProperties + R"( } ] } ] })";
        files.WriteFile("UI/scroll.ui2", document);
        files.Mount();
        ASSERT_EQ(registry.LoadFolder(StringT<char>("UI/")), 1);
        screen = LoadLayoutWidget(StringT<char>("Screen"));
        ASSERT_NE(screen, nullptr);
        scroll = screen->FindChild<UIScrollWidget>("scroll");
        ASSERT_NE(scroll, nullptr);
        manager.AddChild(screen.get());
    }

    ScrollController& Controller() { return *scroll->GetScrollController(); }
    UILayout& ListLayoutOf() { return *scroll->GetLayout(); }
    template<class T>
    T* Find(const char* name) { return ListLayoutOf().FindChild<T>(name); }
    // Runs 50 ms frames until the controller has settled (bounded); the
    // tweens' timers read a clock that moves with the frames.
    void Settle()
    {
        for (int frame = 0; frame < 200 && Controller().IsScrolling(); ++frame) {
            now += 50;
            scroll->OnUpdate(0.05f);
        }
    }

    uint32_t now { 1000 };

    UITestImages files;
    UIManager registry;
    WidgetManager manager { nullptr };
    std::unique_ptr<UILayout> screen;
    UIScrollWidget* scroll { nullptr };
};

}
