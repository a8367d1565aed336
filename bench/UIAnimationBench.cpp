// Per-frame cost of keyframed widget animation and of the easing curves: a
// layout animation evaluates every timeline of every bound widget each frame.
#include "engine/ui/EasingFunctions.h"
#include "engine/ui/UITranslateTimeline.h"
#include "engine/ui/UIWidget.h"

#include <benchmark/benchmark.h>

using namespace Kest;

static void BM_TranslateTimelineBezier(benchmark::State& state)
{
    const int32_t keys = static_cast<int32_t>(state.range(0));
    UITranslateTimeline timeline(keys);
    for (int32_t i = 0; i < keys; ++i) {
        timeline.SetFrame(i, static_cast<float>(i), static_cast<float>(i * 3), static_cast<float>(i * 2));
        timeline.SetCurve(i, 0.25f, 0.1f, 0.25f, 1.0f);
    }
    UIWidget widget;
    float time = 0.0f;
    const float step = static_cast<float>(keys) / 997.0f;
    for (auto _ : state) {
        timeline.Apply(widget, time);
        time += step;
        if (time >= static_cast<float>(keys))
            time = 0.0f;
        benchmark::DoNotOptimize(widget.GetOffset());
    }
}
BENCHMARK(BM_TranslateTimelineBezier)->Arg(4)->Arg(64)->Arg(1024);

static void BM_EasingTableCurve(benchmark::State& state)
{
    const FloatInterpolator curve = EasingFunctions::FloatInOutBack;
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve(0.0f, 100.0f, t));
        t = t >= 1.0f ? 0.0f : t + 0.001f;
    }
}
BENCHMARK(BM_EasingTableCurve);
