// The headless frame of the widget tests: a frame of 2,000 widgets, each
// filling its rectangle and drawing a short label, run by the frame runner
// and logged by the recording canvas. Target: under 2 ms a frame.
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetContainer.h"
#include "engine/ui/WidgetManager.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "testsupport/media/RecordingCanvas.h"
#include "testsupport/ui/FrameRunner.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TileWidget : public Kest::Widget {
public:
    // Without a font the tile draws no label.
    TileWidget(Kest::Font* font, int index)
        : m_font(font)
        , m_color(40 + index % 200, 80, 120, 255)
    {
    }

    void OnDraw(Kest::Canvas& canvas) override
    {
        canvas.FillRect(m_color, { 0.0f, 0.0f, GetWidth(), GetHeight() });
        if (m_font)
            m_font->DrawText(canvas, u"42", 2, 2.0f, 2.0f, Kest::Color(255, 255, 255, 255), 0, 0.0f);
    }

private:
    Kest::Font* m_font;
    Kest::Color m_color;
};

void AddTiles(Kest::WidgetContainer& root, Kest::Font* font)
{
    for (int i = 0; i < 2000; ++i) {
        auto* tile = new TileWidget(font, i);
        tile->SetRect(static_cast<float>(i % 50 * 20), static_cast<float>(i / 50 * 20), 18.0f, 18.0f);
        root.AddChild(tile);
    }
}

// range(0): 1 with a label on every tile (a logged text call each), 0 without.
void BM_RecordingFrameOf2000Widgets(benchmark::State& state)
{
    Kest::Testing::FrameRunner runner({ .width = 1000, .height = 800 });
    const std::shared_ptr<Kest::Font> font = Kest::Testing::MakeMonospaceFont();
    Kest::Testing::RecordingCanvas::Watch(*font);
    AddTiles(runner.GetManager(), state.range(0) ? font.get() : nullptr);
    runner.RunFrame();
    for (auto _ : state) {
        runner.RunFrame();
        benchmark::DoNotOptimize(runner.GetRecording().Calls().size());
    }
    state.counters["calls"] = static_cast<double>(runner.GetRecording().Calls().size());
}
BENCHMARK(BM_RecordingFrameOf2000Widgets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same tree updated and drawn on a canvas without a device, which only
// keeps state: what the frame costs without any recording.
void BM_SameFrameWithoutRecording(benchmark::State& state)
{
    Kest::Testing::FrameRunner runner({ .width = 1000, .height = 800 });
    const std::shared_ptr<Kest::Font> font = Kest::Testing::MakeMonospaceFont();
    AddTiles(runner.GetManager(), state.range(0) ? font.get() : nullptr);
    Kest::Canvas canvas(nullptr, nullptr);
    for (auto _ : state) {
        runner.GetManager().Update(1.0f / 60.0f);
        canvas.ResetTransform();
        runner.GetManager().Draw(canvas);
        canvas.Flush();
    }
}
BENCHMARK(BM_SameFrameWithoutRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
