// The cost of one SelectionMask::Test, the hit test of every tap on a sprite
// (target 20 ns or less), over a mask built from a 512 x 512 image.

#include "engine/graphics/ImageData.h"
#include "engine/resources/SelectionMask.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace Kest;

namespace {

SelectionMask MakeMask(float scale)
{
    ImageData image(512, 512, PixelFormat::ABGR8888);
    uint8_t* pixels = image.GetPixels();
    // A solid disc on a transparent square.
    for (int32_t y = 0; y < 512; ++y)
        for (int32_t x = 0; x < 512; ++x) {
            const int32_t dx = x - 256;
            const int32_t dy = y - 256;
            uint8_t* pixel = pixels + (static_cast<size_t>(y) * 512 + x) * 4;
            pixel[0] = pixel[1] = pixel[2] = 128;
            pixel[3] = dx * dx + dy * dy < 200 * 200 ? 255 : 0;
        }
    image.SetScale(scale);
    return SelectionMask(image);
}

// Points inside and outside the image, in a fixed scattered order.
std::vector<std::pair<int32_t, int32_t>> Points()
{
    std::vector<std::pair<int32_t, int32_t>> points;
    uint32_t seed = 99;
    for (int i = 0; i < 4096; ++i) {
        seed = seed * 1103515245u + 12345u;
        points.emplace_back(static_cast<int32_t>((seed >> 8) % 600) - 40, static_cast<int32_t>((seed >> 20) % 600) - 40);
    }
    return points;
}

// The loop alone, to tell its share from the test's on a busy machine.
void PointLoop(benchmark::State& state)
{
    const std::vector<std::pair<int32_t, int32_t>> points = Points();
    size_t next = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next];
        next = (next + 1) & 4095;
        sum += x ^ y;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void MaskTest(benchmark::State& state)
{
    const SelectionMask mask = MakeMask(static_cast<float>(state.range(0)));
    const std::vector<std::pair<int32_t, int32_t>> points = Points();
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next];
        next = (next + 1) & 4095;
        hits += mask.Test(x, y);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}

}

BENCHMARK(PointLoop)->Repetitions(5);
BENCHMARK(MaskTest)->Arg(1)->Arg(2)->ArgName("scale")->Repetitions(5);

BENCHMARK_MAIN();
