#include "engine/graphics/ImageData.h"

#include <benchmark/benchmark.h>

#include <cstring>

// Texture uploads convert whole decoded images; a 1024 x 1024 page is typical.
static void ConvertPage(benchmark::State& state, Kest::PixelFormat from, Kest::PixelFormat to)
{
    Kest::ImageData image(1024, 1024, from);
    std::memset(image.GetPixels(), 0x5A, static_cast<size_t>(image.GetByteSize()));
    for (auto _ : state) {
        Kest::ImageData converted = image.ConvertTo(to);
        benchmark::DoNotOptimize(converted.GetPixels());
    }
    state.SetBytesProcessed(state.iterations() * image.GetByteSize());
}

BENCHMARK_CAPTURE(ConvertPage, ABGR8888_to_RGBA4444, Kest::PixelFormat::ABGR8888, Kest::PixelFormat::RGBA4444);
BENCHMARK_CAPTURE(ConvertPage, BGR888_to_ABGR8888, Kest::PixelFormat::BGR888, Kest::PixelFormat::ABGR8888);
BENCHMARK_CAPTURE(ConvertPage, ARGB8888_to_ABGR8888, Kest::PixelFormat::ARGB8888, Kest::PixelFormat::ABGR8888);

static void FlipPage(benchmark::State& state)
{
    Kest::ImageData image(1024, 1024, Kest::PixelFormat::ABGR8888);
    std::memset(image.GetPixels(), 0x5A, static_cast<size_t>(image.GetByteSize()));
    for (auto _ : state) {
        image.FlipVertically();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * image.GetByteSize());
}
BENCHMARK(FlipPage);
