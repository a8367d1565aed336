// Measuring and breaking 1,000 UTF-16 units of mixed game text on a font
// family built from an in-memory descriptor. Target: under 50 µs for a
// measure plus a break; measuring allocates nothing.
#include "engine/io/MemoryStream.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"
#include "engine/text/Encoding.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <linebreak.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

namespace {

struct Fixture {
    std::shared_ptr<Kest::FontFamily> family;
    std::shared_ptr<Kest::Font> font;
    Kest::StringT<char16_t> text;
};

// Printable ASCII and Latin-1 with proportional advances and some kerning;
// Cyrillic and CJK take the fallback advance.
Fixture& Shared()
{
    static Fixture fixture = [] {
        std::string xml = "<font size=\"32\" height=\"38\" ascent=\"30\" spacing=\"1\">";
        for (int code = 32; code < 256; ++code) {
            if (code >= 127 && code < 160)
                continue;
            xml += "<char code=\"&#" + std::to_string(code) + ";\" width=\"" + std::to_string(8 + code % 13)
                + "\" rect=\"" + std::to_string(code % 16 * 32) + " " + std::to_string(code / 16 * 40)
                + " 20 30\" offset=\"1 4\"/>";
        }
        xml += "<kerning pair=\"AV\" offset=\"-3\"/><kerning pair=\"To\" offset=\"-2\"/>"
               "<kerning pair=\"Ty\" offset=\"-2\"/><kerning pair=\"r.\" offset=\"-1\"/></font>";
        Kest::MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
        Kest::FontDescriptor descriptor;
        Kest::StringT<char> error;
        descriptor.Read(stream, error);
        Kest::FontStyle style;
        style.name = "default";
        style.layers.emplace_back();
        descriptor.styles.Add(style);
        Fixture f;
        f.family = std::make_shared<Kest::FontFamily>();
        f.family->SetDescriptor(descriptor);
        f.font = f.family->GetFont("default", 24);
        const char* const samples[] = {
            "The harbour needs 25 planks and 3 ropes. ",
            "Caf\xC3\xA9 \xC3\xA0 l'\xC3\xAEle, AVENUE of Tortuga. ",
            "\xD0\x9E\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 \xD0\xB8 \xD0\xB3\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4 ",
            "\xE5\xB3\xB6\xE3\x81\xAE\xE7\x94\xBA\xE3\x81\xAB\xE8\xA1\x8C\xE3\x81\x8F ",
            "Collect the reward before midnight!\n",
        };
        std::string utf8;
        for (size_t i = 0; utf8.size() < 1400; ++i)
            utf8 += samples[i % 5];
        f.text = Kest::Utf8ToWide(utf8.data(), static_cast<int32_t>(utf8.size()));
        f.text = f.text.Left(1000);
        return f;
    }();
    return fixture;
}

void BM_MeasureWidth(benchmark::State& state)
{
    Fixture& f = Shared();
    const long before = Kest::Bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.font->MeasureTextWidth(f.text.c_str(), f.text.size()));
    state.counters["allocations"] = static_cast<double>(Kest::Bench::AllocationCount() - before);
    state.SetItemsProcessed(state.iterations() * f.text.size());
}
BENCHMARK(BM_MeasureWidth);

void BM_BreakLines(benchmark::State& state)
{
    Fixture& f = Shared();
    Kest::Array<Kest::TextLine> lines;
    for (auto _ : state) {
        lines.Clear();
        benchmark::DoNotOptimize(f.font->BreakLines(f.text.c_str(), f.text.size(), 300.0f, lines, false));
    }
    state.counters["lines"] = lines.Count();
    state.SetItemsProcessed(state.iterations() * f.text.size());
}
BENCHMARK(BM_BreakLines);

// A label that fits on one line, the common case of buttons and captions.
void BM_BreakOneLine(benchmark::State& state)
{
    Fixture& f = Shared();
    const Kest::StringT<char16_t> label = f.text.Left(40);
    Kest::Array<Kest::TextLine> lines;
    const long before = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        lines.Clear();
        benchmark::DoNotOptimize(f.font->BreakLines(label.c_str(), label.size(), 2000.0f, lines, false));
    }
    state.counters["allocations"] = static_cast<double>(Kest::Bench::AllocationCount() - before);
    state.counters["lines"] = lines.Count();
}
BENCHMARK(BM_BreakOneLine);

// The line-break analysis alone, ours and the library's (same results).
void BM_AnalyzeLineBreaks(benchmark::State& state)
{
    Fixture& f = Shared();
    std::string actions(static_cast<size_t>(f.text.size()), '\0');
    for (auto _ : state) {
        Kest::AnalyzeLineBreaks(f.text.c_str(), f.text.size(), actions.data());
        benchmark::DoNotOptimize(actions.data());
    }
    state.SetItemsProcessed(state.iterations() * f.text.size());
}
BENCHMARK(BM_AnalyzeLineBreaks);

void BM_LibraryLineBreaks(benchmark::State& state)
{
    Fixture& f = Shared();
    std::string actions(static_cast<size_t>(f.text.size()), '\0');
    init_linebreak();
    for (auto _ : state) {
        set_linebreaks_utf16(reinterpret_cast<const utf16_t*>(f.text.c_str()), static_cast<size_t>(f.text.size()),
                             "en", actions.data());
        benchmark::DoNotOptimize(actions.data());
    }
    state.SetItemsProcessed(state.iterations() * f.text.size());
}
BENCHMARK(BM_LibraryLineBreaks);

void BM_MeasureAndBreak(benchmark::State& state)
{
    Fixture& f = Shared();
    Kest::Array<Kest::TextLine> lines;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lines.Clear();
        benchmark::DoNotOptimize(f.font->MeasureTextWidth(f.text.c_str(), f.text.size()));
        benchmark::DoNotOptimize(f.font->BreakLines(f.text.c_str(), f.text.size(), 300.0f, lines, false));
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    state.SetLabel(std::string("target < 50 us: ") + (us < 50.0 ? "met" : "missed"));
    state.SetItemsProcessed(state.iterations() * f.text.size());
}
BENCHMARK(BM_MeasureAndBreak);

}
