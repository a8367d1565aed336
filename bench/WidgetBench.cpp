// A 2,000-widget tree (20 panels of 9 groups of 10 leaves on a 1280 x 720
// screen): one frame of update and draw submission into a canvas without a
// device, and the hit search that input routing makes for every event. The
// "allocs" counter is the number of heap allocations per iteration; in steady
// state it must be 0.
#include "engine/render/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetManager.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

using namespace Kest;

class Leaf : public Widget {
public:
    void OnDraw(Canvas& canvas) override { canvas.FillRect(0xFF336699u, 0.0f, 0.0f, GetWidth(), GetHeight()); }
};

class Panel : public Widget {
public:
    void OnUpdate(float dt) override
    {
        Widget::OnUpdate(dt);
        m_time += dt;
    }
    void OnDraw(Canvas& canvas) override { canvas.FillRect(0x80000000u, 0.0f, 0.0f, GetWidth(), GetHeight()); }

private:
    float m_time { 0.0f };
};

struct WidgetTree {
    WidgetTree()
    {
        manager.OnScreenResized(1280, 720);
        for (int p = 0; p < 20; ++p) {
            auto* panel = Own(std::make_unique<Panel>());
            panel->SetRect(static_cast<float>((p % 5) * 256), static_cast<float>((p / 5) * 180), 250.0f, 175.0f);
            for (int g = 0; g < 9; ++g) {
                auto* group = Own(std::make_unique<Widget>());
                group->SetRect(static_cast<float>((g % 3) * 82 + 4), static_cast<float>((g / 3) * 57 + 4), 80.0f,
                               55.0f);
                group->SetHitTestable(false);
                for (int l = 0; l < 10; ++l) {
                    auto* leaf = Own(std::make_unique<Leaf>());
                    leaf->SetRect(static_cast<float>((l % 5) * 16), static_cast<float>((l / 5) * 28), 15.0f, 27.0f);
                    group->AddChild(leaf);
                }
                panel->AddChild(group);
            }
            manager.AddChild(panel);
        }
    }

    ~WidgetTree() { manager.RemoveAllChildren(false, true); }

    template<class W>
    W* Own(std::unique_ptr<W> widget)
    {
        W* raw = widget.get();
        widgets.push_back(std::move(widget));
        return raw;
    }

    std::vector<std::unique_ptr<Widget>> widgets;
    WidgetManager manager { nullptr };
};

void BM_UpdateAndDraw(benchmark::State& state)
{
    WidgetTree tree;
    Canvas canvas(nullptr, nullptr);
    // The first frame creates each widget's effect container and the batch.
    tree.manager.Update(0.016f);
    tree.manager.Draw(canvas);
    canvas.Flush();
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        tree.manager.Update(0.016f);
        tree.manager.Draw(canvas);
        canvas.Flush();
    }
    state.counters["widgets"] = static_cast<double>(tree.widgets.size());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Kest::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_HitSearch(benchmark::State& state)
{
    WidgetTree tree;
    // Points spread over the screen, hits and misses alike.
    std::vector<PointF> points;
    for (int i = 0; i < 1024; ++i)
        points.push_back({ static_cast<float>((i * 397) % 1280), static_cast<float>((i * 211) % 720) });
    size_t next = 0;
    long long found = 0;
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        const PointF& p = points[next];
        next = (next + 1) % points.size();
        Widget* widget = tree.manager.FindWidgetAt(p.x, p.y);
        found += widget != nullptr;
        benchmark::DoNotOptimize(widget);
    }
    state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Kest::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HitSearch)->Unit(benchmark::kMicrosecond);

}
