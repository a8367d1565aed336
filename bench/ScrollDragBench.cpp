// One drag frame of a scroll view with 1,000 items: the pointer move, the
// controller's corrected drag step, its notifications and every modifier
// widget, then the frame's update of the scroll view (the overlay measures
// its velocity there). The same for a scroll area of 1,000 items. Target: at
// most 0.2 ms per frame; the "allocs" counter (heap allocations per frame)
// must stay 0.
#include "engine/json/JsonObject.h"
#include "engine/time/Timer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIManager.h"
#include "engine/ui/UIScrollArea.h"
#include "engine/ui/UIScrollInertialMouse.h"
#include "engine/ui/UIScrollWidget.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetDeletionManager.h"
#include "engine/ui/WidgetManager.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Kest;

constexpr int ItemCount = 1000;
constexpr float FrameSeconds = 1.0f / 60.0f;

// A 300x400 list of 1,000 60-pixel rows with every modifier the loader knows
// and the mouse overlay on top.
std::string ListDocument()
{
    std::string items;
    for (int i = 0; i < ItemCount; ++i) {
        items += std::string(i ? ", " : "") + R"({ "_class": "UIImage", "_name": "row)" + std::to_string(i)
                 + R"(", "Width": 300, "Height": 60, "IsVisibleForMouse": true })";
    }
    return R"({ "layouts": [
      { "_name": "Badge", "Width": 10, "Height": 10, "widgets": [] },
      { "_name": "List", "Width": 300, "Height": 400, "widgets": [
        { "_class": "UIWidgetsContainer", "_name": "items", "Width": 300, "Height": )"
           + std::to_string(ItemCount * 60) + R"(,
          "customProperty": [ { "name": "vertical", "value": true } ], "widgets": [ )" + items + R"( ] },
        { "_class": "UIScrollAlign", "_name": "align" },
        { "_class": "UIScrollSound", "_name": "sound" },
        { "_class": "UIScrollButton", "_name": "up", "X": 140, "Y": 0, "Width": 20, "Height": 20 },
        { "_class": "UIScrollButton", "_name": "down", "X": 140, "Y": 380, "Width": 20, "Height": 20 },
        { "_class": "UIScrollFirstShowingSlotLimit", "_name": "limit" },
        { "_class": "UIScrollOpacityChanger", "_name": "fader" },
        { "_class": "UIScrollOpacityWidget", "_name": "badge", "Layout": "Badge", "Width": 10, "Height": 10,
          "customProperty": [ { "name": "MinOffset", "value": -1000 }, { "name": "MaxOffset", "value": 0 } ] },
        { "_class": "UIScrollVisibleChanger", "_name": "visible" },
        { "_class": "UIScrollInertialMouse", "_name": "overlay", "Width": 300, "Height": 400 } ] },
      { "_name": "Screen", "Width": 1280, "Height": 720, "widgets": [
        { "_class": "UIScrollWidget", "_name": "scroll", "Layout": "List", "X": 100, "Y": 100,
          "Width": 300, "Height": 400,
          "customProperty": [ { "name": "ScrollWidgetName", "value": "items" } ] } ] } ] })";
}

void BM_ScrollWidgetDragFrame(benchmark::State& state)
{
    uint32_t now = 1000;
    Timer::SetClockSource(&now);
    UIManager registry;
    UIManager::SetInstance(&registry);
    registry.AddDocumentText(StringT<char>(ListDocument().c_str()));
    WidgetManager manager(nullptr);
    std::unique_ptr<UILayout> screen = LoadLayoutWidget(StringT<char>("Screen"));
    auto* scroll = screen ? screen->FindChild<UIScrollWidget>("scroll") : nullptr;
    auto* overlay = scroll ? scroll->GetLayout()->FindChild<UIScrollInertialMouse>("overlay") : nullptr;
    if (!overlay) {
        state.SkipWithError("the scroll layout did not load");
        return;
    }
    manager.AddChild(screen.get());
    // Press and pull past the drag threshold, so every frame below is a drag step.
    overlay->OnPointerDown(150, 200, 1);
    overlay->OnPointerMove(150, 180);
    float y = 180;
    float step = -3;
    const auto frame = [&] {
        // Back and forth within the list, away from its ends.
        if (y < -2000 || y > 180)
            step = -step;
        y += step;
        overlay->OnPointerMove(150, y);
        now += 16;
        screen->Update(FrameSeconds);
    };
    // One whole sweep first: modifiers that retire after the first scroll
    // (and their deferred deletion) are not part of a steady drag frame.
    for (int i = 0; i < 1500; ++i)
        frame();
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state)
        frame();
    state.counters["items"] = static_cast<double>(scroll->GetScrollController()->GetItemsContainerChildren().GetCount());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Kest::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    overlay->OnPointerUp(150, y, 1);
    manager.RemoveChild(screen.get());
    screen.reset();
    WidgetDeletionManager::FlushAll();
    UIManager::SetInstance(nullptr);
    Timer::SetClockSource(nullptr);
}
BENCHMARK(BM_ScrollWidgetDragFrame)->Unit(benchmark::kMicrosecond);

void BM_ScrollAreaDragFrame(benchmark::State& state)
{
    uint32_t now = 1000;
    Timer::SetClockSource(&now);
    WidgetManager manager(nullptr);
    manager.OnScreenResized(1280, 720);
    auto area = std::make_unique<UIScrollArea>();
    area->SetRect(100, 100, 300, 400);
    manager.AddChild(area.get());
    area->SetScrollMode(UIScrollArea::Vertical);
    PointF heard;
    area->SetOnScrolled([&heard](const PointF& position) { heard = position; });
    auto content = std::make_unique<UIWidget>();
    content->SetSize(300, ItemCount * 60.0f);
    std::vector<std::unique_ptr<UIWidget>> rows;
    for (int i = 0; i < ItemCount; ++i) {
        rows.push_back(std::make_unique<UIWidget>());
        rows.back()->SetRect(0, i * 60.0f, 300, 60);
        content->AddChild(rows.back().get());
    }
    area->SetContent(content.get());
    area->OnPointerDown(150, 200, 1);
    float y = 200;
    float step = -3;
    for (int i = 0; i < 10; ++i) {
        y += step;
        area->OnPointerMove(150, y);
        area->Update(FrameSeconds);
    }
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        if (y < -2000 || y > 200)
            step = -step;
        y += step;
        area->OnPointerMove(150, y);
        now += 16;
        area->Update(FrameSeconds);
    }
    benchmark::DoNotOptimize(heard);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Kest::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
    area->OnPointerUp(150, y, 1);
    manager.RemoveAllChildren(false, true);
    area.reset();
    WidgetDeletionManager::FlushAll();
    Timer::SetClockSource(nullptr);
}
BENCHMARK(BM_ScrollAreaDragFrame)->Unit(benchmark::kMicrosecond);

}
