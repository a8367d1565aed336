// Splitting and replacing over 1 MB of text (target: 300 MB/s), next to the
// same work done with a plain std::string_view loop.

#include "engine/text/StringHelpers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Comma-separated fields of a few bytes each, like the lists in game data.
const std::string& Text()
{
    static const std::string text = [] {
        std::string built;
        uint32_t state = 2463534242u;
        while (built.size() < (1u << 20)) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const size_t length = 1 + state % 12;
            for (size_t i = 0; i < length; ++i)
                built += static_cast<char>('a' + (state >> (i % 24)) % 26);
            built += (state & 7) == 0 ? ";;" : ",";
        }
        return built;
    }();
    return text;
}

void SplitEngine(benchmark::State& state)
{
    const Kest::StringT<char> text(Text().c_str());
    Kest::Array<Kest::StringT<char>> parts;
    for (auto _ : state) {
        Kest::SplitString(text, ",;", parts, false);
        benchmark::DoNotOptimize(parts.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(SplitEngine)->Unit(benchmark::kMillisecond);

void SplitStringView(benchmark::State& state)
{
    const std::string_view text = Text();
    std::vector<std::string_view> parts;
    for (auto _ : state) {
        parts.clear();
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ',' || text[i] == ';') {
                parts.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        }
        if (start < text.size())
            parts.push_back(text.substr(start));
        benchmark::DoNotOptimize(parts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(SplitStringView)->Unit(benchmark::kMillisecond);

void ReplaceEngine(benchmark::State& state)
{
    const Kest::StringT<char> text(Text().c_str());
    const Kest::StringT<char> pattern(";;");
    const Kest::StringT<char> replacement("; ;");
    for (auto _ : state) {
        Kest::StringT<char> result = Kest::ReplaceAll(text, pattern, replacement);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(ReplaceEngine)->Unit(benchmark::kMillisecond);

void ReplaceStringView(benchmark::State& state)
{
    const std::string_view text = Text();
    for (auto _ : state) {
        std::string result;
        result.reserve(text.size() + text.size() / 8);
        size_t start = 0;
        for (size_t found = text.find(";;"); found != std::string_view::npos; found = text.find(";;", start)) {
            result.append(text.substr(start, found - start));
            result.append("; ;");
            start = found + 2;
        }
        result.append(text.substr(start));
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(ReplaceStringView)->Unit(benchmark::kMillisecond);

}
