// The cost of counting allocations: the counting operator new of the tests and
// benchmarks (testsupport/AllocationCounting.h, opted in here) against the
// plain allocator it wraps, malloc and free, in the same run, on one thread
// and on four (the process-wide counters are shared atomics). Prints the time
// per allocation and release pair of each, and the counting one relative to
// the plain one.
#include "bench/AllocationCounter.h"
#include "bench/BestRateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr int Pairs = 1000;

std::string NameFor(const char* base, int threads)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s/%d", base, threads);
    return name;
}
constexpr size_t Size = 48;

void CountingNew(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < Pairs; ++i) {
            void* block = ::operator new(Size);
            benchmark::DoNotOptimize(block);
            ::operator delete(block);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Pairs);
}

void PlainMalloc(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < Pairs; ++i) {
            void* block = std::malloc(Size);
            benchmark::DoNotOptimize(block);
            std::free(block);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Pairs);
}

}

int main(int argc, char** argv)
{
    // Registered by hand so that each thread count has a name of its own for the reporter.
    for (int threads : { 1, 4 }) {
        benchmark::RegisterBenchmark(NameFor("CountingNew", threads).c_str(), CountingNew)->Repetitions(5)->Threads(threads)->UseRealTime();
        benchmark::RegisterBenchmark(NameFor("PlainMalloc", threads).c_str(), PlainMalloc)->Repetitions(5)->Threads(threads)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Kest::Bench::BestRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nnanoseconds per allocation and release (best of the repetitions):\n");
    for (int threads : { 1, 4 }) {
        const double counting = reporter.rates[NameFor("CountingNew", threads)];
        const double plain = reporter.rates[NameFor("PlainMalloc", threads)];
        if (counting <= 0 || plain <= 0)
            continue;
        // Rates are pairs per second summed over the threads; each thread pays the time of one pair.
        std::printf("  %d thread(s): counting %.2f ns, plain %.2f ns, counting / plain %.2f\n", threads,
                    1e9 * threads / counting, 1e9 * threads / plain, plain / counting);
    }
    std::printf("  allocations counted in this run: %lld\n", Kest::Bench::AllocationCount());
    benchmark::Shutdown();
    return 0;
}
