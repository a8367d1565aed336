// The engine's reference-compatible generator next to the C library's.
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_KestRand(benchmark::State& state)
{
    Kest::SRand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kest::Rand());
}
BENCHMARK(BM_KestRand);

static void BM_LibcRand(benchmark::State& state)
{
    std::srand(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::rand());
}
BENCHMARK(BM_LibcRand);
