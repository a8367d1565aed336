// 200 classic buttons on a 1280 x 720 screen, each with two fitted labels
// long enough to wrap: one frame of draw submission into a canvas without a
// device. Each label is broken and fitted once and drawn from the kept
// lines after that. The "allocs" counter is the number of heap allocations
// per frame; in steady state it must be 0. Target: at most 0.5 ms per frame (Release).
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetManager.h"

#include "bench/AllocationCounter.h"
#include "testsupport/media/MonospaceFontFamily.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Kest;

struct ButtonGrid {
    ButtonGrid()
    {
        manager.OnScreenResized(1280, 720);
        // 20 columns of 10 rows; at 6 pixels a character both labels are
        // wider than the area allows for one line (0.9 x 120 / width < 0.8).
        for (int i = 0; i < 200; ++i) {
            auto button = std::make_unique<Button>(i);
            button->SetRect(static_cast<float>((i % 20) * 64), static_cast<float>((i / 20) * 72), 120.0f, 64.0f);
            button->SetContentRect({ 0.0f, 0.0f, 120.0f, 64.0f });
            button->SetFitLabels(true);
            button->SetLabel(StringT<char16_t>(u"Send a gift to your neighbour"), font, 0xFFFFFFFFu, 3);
            button->AddLabel(StringT<char16_t>(u"Collect the reward today"), font, 0xFFFFFF00u, 3, 0.0f, 20.0f);
            manager.AddChild(button.get());
            buttons.push_back(std::move(button));
        }
    }

    ~ButtonGrid() { manager.RemoveAllChildren(false, true); }

    std::shared_ptr<Font> font { Testing::MakeMonospaceFont() };
    std::vector<std::unique_ptr<Button>> buttons;
    WidgetManager manager { nullptr };
};

void BM_DrawFittedLabels(benchmark::State& state)
{
    ButtonGrid grid;
    Canvas canvas(nullptr, nullptr);
    // The first frame sizes the buffers (effect containers, batch, label lines).
    grid.manager.Update(0.016f);
    grid.manager.Draw(canvas);
    canvas.Flush();
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        grid.manager.Draw(canvas);
        canvas.Flush();
    }
    state.counters["buttons"] = static_cast<double>(grid.buttons.size());
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Kest::Bench::AllocationCount() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawFittedLabels)->Unit(benchmark::kMicrosecond);

}
