// Text entry on a monospace font built from an in-memory descriptor.
// Targets: typing one character into a 2,000-character multi-line text edit
// (character checks, line breaking, glyph layout) in at most 0.2 ms; measuring
// and drawing a static text allocates nothing per frame.
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextReader.h"
#include "engine/render/Canvas.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/FontTextRenderer.h"
#include "engine/ui/StaticText.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UITextEdit.h"
#include "engine/ui/WidgetManager.h"

#include "bench/AllocationCounter.h"
#include "testsupport/media/MonospaceFontFamily.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// Printable ASCII, each 6 pixels wide at size 10, line height 12: the tests' font.
std::shared_ptr<Kest::Font> MonospaceFont()
{
    return Kest::Testing::MakeMonospaceFont();
}

Kest::StringT<char16_t> Words(int32_t count)
{
    static const char16_t* const words[] = { u"harbour ", u"planks ", u"and ", u"ropes ", u"before ", u"midnight " };
    Kest::StringT<char16_t> text;
    for (int i = 0; text.Size() < count; ++i)
        text.Append(words[i % 6]);
    return text.Left(count);
}

// Counts the drawn runs instead of sending them to a device.
class CountingRenderer : public Kest::FontTextRenderer {
public:
    void Draw(const Kest::Array<Kest::TextRun>& runs, Kest::Canvas&, Kest::Color) override { drawn += runs.Count(); }
    long long drawn { 0 };
};

void BM_TypeIntoLongMultiLineEdit(benchmark::State& state)
{
    constexpr int Backspace = 8;
    Kest::UIServices::Reset();
    Kest::WidgetManager manager { nullptr };
    Kest::WidgetManager::SetCurrent(&manager);
    manager.OnScreenResized(800, 600);
    {
        Kest::UITextEdit edit;
        edit.SetFont(MonospaceFont());
        edit.SetRect(0.0f, 0.0f, 300.0f, 600.0f);
        const std::string props = R"([ { "name": "maxLines", "value": 1000 }, )"
                                  R"({ "name": "charsRule", "value": "exclude_spaces" }, )"
                                  R"({ "name": "charsDictionary", "value": "<>" } ])";
        Kest::MemoryStream stream(props.c_str(), static_cast<int32_t>(props.size()));
        const std::unique_ptr<Kest::JsonObject> json = Kest::JsonTextReader::ReadStream(&stream);
        edit.ApplyCustomProperties(*json->AsArray());
        manager.AddChild(&edit);
        edit.SetText(Words(2000));
        edit.RequestFocus();
        edit.SetCaretIndex(1000);

        double total = 0.0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            edit.OnChar('x');
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            total += seconds;
            edit.OnKeyDown(Backspace);  // back to 2,000 characters, untimed
        }
        const double ms = total * 1000.0 / static_cast<double>(state.iterations());
        state.counters["lines"] = static_cast<double>(edit.GetLines().size());
        state.counters["chars"] = static_cast<double>(edit.GetText().Size());
        state.SetLabel(std::string("target <= 0.2 ms: ") + (ms <= 0.2 ? "met" : "missed"));
        manager.RemoveAllChildren(false, true);
    }
    Kest::WidgetManager::SetCurrent(nullptr);
    Kest::UIServices::Reset();
}
BENCHMARK(BM_TypeIntoLongMultiLineEdit)->UseManualTime();

void BM_MeasureAndDrawStaticText(benchmark::State& state)
{
    const std::shared_ptr<Kest::Font> font = MonospaceFont();
    auto renderer = std::make_unique<CountingRenderer>();
    CountingRenderer* counting = renderer.get();
    font->SetRenderer(std::move(renderer));
    Kest::Canvas canvas { nullptr, nullptr };
    Kest::StaticText text;
    text.SetFont(font);
    text.SetSize(200.0f, 100.0f);
    text.SetText(Words(120));
    const long long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.GetTextWidth());
        benchmark::DoNotOptimize(text.GetTextHeight());
        text.OnDraw(canvas);
    }
    const double perFrame = static_cast<double>(Kest::Bench::AllocationCount() - before)
        / static_cast<double>(state.iterations());
    state.counters["allocations/frame"] = perFrame;
    state.counters["runs"] = static_cast<double>(counting->drawn);
    state.SetLabel(std::string("target 0 allocations per frame: ") + (perFrame == 0.0 ? "met" : "missed"));
    font->SetRenderer(nullptr);
}
BENCHMARK(BM_MeasureAndDrawStaticText);

}
