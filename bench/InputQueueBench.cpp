// Cost of one input record: the platform handler's append under the queue
// lock, then the frame's move, dispatch to one listener and delete. Handlers
// must stay far below a microsecond so that the pointer thread never waits
// for a frame; "per_item" reports one record with its unit.
#include "engine/app/GameAppBase.h"
#include "engine/core/InputListener.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Input.h"
#include "platform/uwp/Win10Window.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BatchSize = 1000;

class CountingListener : public Kest::InputListener {
public:
    int moves { 0 };
    void OnMouseMove(int, int) override { ++moves; }
};

void InputRecordQueueAndDispatch(benchmark::State& state)
{
    Kest::GameAppBase app;
    auto* window = Kest::ComponentContainer<Kest::Object>::Instance().Add(std::make_unique<Kest::Win10Window>());
    window->SetSize(1920, 1080);
    CountingListener listener;
    auto token = app.AddInputListener(&listener);
    TheVesker_WindowsStore::Win10Input input;
    input.SetWindow(window);
    Kest::PointerPoint point;
    point.deviceType = Kest::PointerDeviceType::Mouse;
    for (auto _ : state) {
        for (int i = 0; i < BatchSize; ++i) {
            point.x = static_cast<float>(i);
            input.OnPointerMoved(point);
        }
        input.DispatchEvents();
    }
    benchmark::DoNotOptimize(listener.moves);
    const auto items = static_cast<double>(state.iterations()) * BatchSize;
    state.SetItemsProcessed(static_cast<int64_t>(items));
    state.counters["per_item"] = benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}

BENCHMARK(InputRecordQueueAndDispatch);
