// The engine's reference-compatible generator next to the C library's, so that
// hot loops may call it freely. std::rand takes a lock on every call, which
// flatters the engine's generator; the fair peer is rand_r on a local state.
// Prints the time per draw of the calling thread's Kest::Rand and of an owned
// Kest::RandGenerator against rand_r (target: within 1.5 times).
//
// This is the one object of the project allowed to call the C library's
// generator (scripts/check-libc-rand exempts it).
#include "engine/core/Random.h"

#include "bench/BestRateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Draws = 1000;

void ThreadRand(benchmark::State& state)
{
    Kest::SRand(1);
    for (auto _ : state) {
        unsigned sum = 0;  // wraps freely: only keeps the draws from being optimised away
        for (int i = 0; i < Draws; ++i)
            sum += static_cast<unsigned>(Kest::Rand());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Draws);
}

void OwnedGenerator(benchmark::State& state)
{
    Kest::RandGenerator generator(1);
    for (auto _ : state) {
        unsigned sum = 0;  // wraps freely: only keeps the draws from being optimised away
        for (int i = 0; i < Draws; ++i)
            sum += static_cast<unsigned>(generator.Next());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Draws);
}

void LibcRandR(benchmark::State& state)
{
    unsigned int seed = 1;
    for (auto _ : state) {
        unsigned sum = 0;  // wraps freely: only keeps the draws from being optimised away
        for (int i = 0; i < Draws; ++i)
            sum += static_cast<unsigned>(rand_r(&seed));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Draws);
}

void LibcRand(benchmark::State& state)
{
    std::srand(1);
    for (auto _ : state) {
        unsigned sum = 0;  // wraps freely: only keeps the draws from being optimised away
        for (int i = 0; i < Draws; ++i)
            sum += static_cast<unsigned>(std::rand());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Draws);
}

BENCHMARK(ThreadRand)->Repetitions(5);
BENCHMARK(OwnedGenerator)->Repetitions(5);
BENCHMARK(LibcRandR)->Repetitions(5);
BENCHMARK(LibcRand)->Repetitions(5);


}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Kest::Bench::BestRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double peer = reporter.rates["LibcRandR"];
    auto ratio = [&](const char* name) {
        const double rate = reporter.rates[name];
        return rate > 0 ? peer / rate : 0.0;  // time per draw, relative to rand_r
    };
    std::printf("\ntime per draw relative to rand_r on a local state (target <= 1.5):\n");
    std::printf("  Kest::Rand (per thread)  %.3f\n", ratio("ThreadRand"));
    std::printf("  Kest::RandGenerator      %.3f\n", ratio("OwnedGenerator"));
    std::printf("  std::rand (locked)       %.3f\n", ratio("LibcRand"));
    benchmark::Shutdown();
    return 0;
}
