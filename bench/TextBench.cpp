// UTF-8 <-> UTF-16 conversion of a 1 MB mixed text by the engine, next to the
// C library's iconv(3) doing the same conversion in the same run.
#include "engine/text/Encoding.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Mostly ASCII with Latin, Cyrillic, CJK and characters beyond U+FFFF mixed in,
// like the game's localized texts.
const std::string& MixedText()
{
    static const std::string text = [] {
        const char* const samples[] = {
            "The harbour needs 25 planks and 3 ropes. ",
            "Caf\xC3\xA9 \xC3\xA0 l'\xC3\xAEle ",
            "\xD0\x9E\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 \xD0\xB8 \xD0\xB3\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4 ",
            "\xE5\xB3\xB6\xE3\x81\xAE\xE7\x94\xBA ",
            "\xF0\x9F\x8C\xB4\xF0\x9F\x8F\x9D ",
            "Collect the reward before midnight!\n",
        };
        std::string out;
        size_t i = 0;
        while (out.size() < 1024 * 1024)
            out += samples[i++ % 6];
        return out;
    }();
    return text;
}

const Kest::WString& MixedWide()
{
    static const Kest::WString wide = Kest::Utf8ToWide(MixedText().data(), static_cast<int32_t>(MixedText().size()));
    return wide;
}

// One iconv conversion of a whole buffer; returns the bytes produced.
size_t IconvConvert(iconv_t cd, const char* in, size_t inBytes, std::vector<char>& out)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out.data();
    size_t outLeft = out.size();
    iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft);
    return out.size() - outLeft;
}

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void BM_Utf8ToWide(benchmark::State& state)
{
    const std::string& text = MixedText();
    iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
    std::vector<char> out(text.size() * 2 + 16);
    double kestSeconds = 0;
    double iconvSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Kest::WString wide = Kest::Utf8ToWide(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(wide.data());
        kestSeconds += Seconds(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(IconvConvert(cd, text.data(), text.size(), out));
        iconvSeconds += Seconds(start);
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["kest_MBps"] = megabytes / kestSeconds;
    state.counters["iconv_MBps"] = megabytes / iconvSeconds;
    // Above 1 the engine is faster than iconv.
    state.counters["iconv_time_over_kest"] = iconvSeconds / kestSeconds;
}
BENCHMARK(BM_Utf8ToWide)->Unit(benchmark::kMillisecond);

void BM_WideToUtf8(benchmark::State& state)
{
    const Kest::WString& wide = MixedWide();
    const size_t inBytes = static_cast<size_t>(wide.size()) * 2;
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");
    std::vector<char> out(static_cast<size_t>(wide.size()) * 3 + 16);
    double kestSeconds = 0;
    double iconvSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Kest::String text = Kest::WideToUtf8(wide);
        benchmark::DoNotOptimize(text.data());
        kestSeconds += Seconds(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(IconvConvert(cd, reinterpret_cast<const char*>(wide.data()), inBytes, out));
        iconvSeconds += Seconds(start);
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inBytes));
    const double megabytes = static_cast<double>(inBytes) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["kest_MBps"] = megabytes / kestSeconds;
    state.counters["iconv_MBps"] = megabytes / iconvSeconds;
    state.counters["iconv_time_over_kest"] = iconvSeconds / kestSeconds;
}
BENCHMARK(BM_WideToUtf8)->Unit(benchmark::kMillisecond);

// Round trip through the engine alone, the way paths and texts travel.
void BM_RoundTrip(benchmark::State& state)
{
    const std::string& text = MixedText();
    for (auto _ : state) {
        Kest::String back = Kest::WideToUtf8(Kest::Utf8ToWide(text.data(), static_cast<int32_t>(text.size())));
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond);

}
