// Cost of the main-thread queue and the event bus per item: post, then drain.
// The target is well under 1 µs per item; "per_item" reports the time of one
// item (post plus its run or delivery) with its unit, e.g. "37ns".
#include "engine/core/EventBus.h"
#include "engine/core/EventUserData.h"
#include "engine/core/ForegroundLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int BatchSize = 1000;

void ReportPerItem(benchmark::State& state)
{
    const auto items = static_cast<double>(state.iterations()) * BatchSize;
    state.SetItemsProcessed(static_cast<int64_t>(items));
    state.counters["per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ForegroundLoopPostAndDrain(benchmark::State& state)
{
    Kest::ForegroundLoop loop;
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < BatchSize; ++i)
            loop.Post([&sum, i] { sum += i; });
        loop.RunFor(0);
    }
    benchmark::DoNotOptimize(sum);
    ReportPerItem(state);
}
BENCHMARK(ForegroundLoopPostAndDrain);

class CountingListener : public Kest::EventListener {
public:
    void OnEvent(const Kest::StringT<char>& name, Kest::EventUserData* data) override { ++count; }
    int count { 0 };
};

struct Payload : Kest::EventUserData {
    int value { 0 };
};

void EventPostAndDelivery(benchmark::State& state)
{
    const bool withPayload = state.range(0) != 0;
    Kest::ForegroundLoop loop;
    Kest::EventBus bus(&loop);
    CountingListener listener;
    bus.Subscribe(&listener, "EVENT_HTTP_RESPONSE");
    const Kest::StringT<char> name("EVENT_HTTP_RESPONSE");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < BatchSize; ++i)
            bus.Post(name, withPayload ? new Payload : nullptr);
        loop.RunFor(0);
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count()
        / (static_cast<double>(state.iterations()) * BatchSize);
    // Without a payload (whose allocation is the poster's) delivery should
    // cost at most 300 ns, near the bare queue.
    if (!withPayload)
        state.SetLabel(std::string("target <= 300 ns: ") + (ns <= 300.0 ? "met" : "missed"));
    benchmark::DoNotOptimize(listener.count);
    ReportPerItem(state);
}
BENCHMARK(EventPostAndDelivery)->Arg(0)->Arg(1)->ArgName("payload");

}
