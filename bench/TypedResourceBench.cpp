// Cost of the typed resource manager's per-frame work on a large cache: a
// lookup of a loaded resource (keys are type address and name hash, never
// strings) and the idle scan, which examines used-map size x elapsed / 10 s
// entries per frame and nothing when no time has passed.
#include "engine/resources/IResourceLoader.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/io/PlatformUtils.h"
#include "engine/core/MainThread.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class BenchResource : public Kest::T3ResourceBase {
    KEST_METAINFO(BenchResource, T3ResourceBase)
};

class InstantTask : public Kest::ResourceLoadingTask {
public:
    using ResourceLoadingTask::ResourceLoadingTask;
    bool Load(std::vector<Kest::ResourceRequest>&) override { return true; }
};

class InstantLoader : public Kest::ResourceLoader {
public:
    Kest::T3ResourcePtr CreateResource(const Kest::Metainfo*, const Kest::StringT<char>& name, Kest::StringT<char>&) override
    {
        auto resource = std::make_shared<BenchResource>();
        resource->SetName(name);
        return resource;
    }
    std::unique_ptr<Kest::ResourceLoadingTask> CreateLoadingTask(const Kest::T3ResourcePtr& resource) override
    {
        return std::make_unique<InstantTask>(resource);
    }
};

struct Cache {
    explicit Cache(int count)
    {
        Kest::SetMainThread();
        manager.RegisterLoader(BenchResource::StaticMetainfo(), std::make_unique<InstantLoader>());
        for (int i = 0; i < count; ++i) {
            names.emplace_back(("Images/ui/button_" + std::to_string(i)).c_str());
            held.push_back(manager.GetResource(BenchResource::StaticMetainfo(), names.back()));
        }
    }
    Kest::T3ResourceManager manager;
    std::vector<Kest::StringT<char>> names;
    std::vector<Kest::T3ResourcePtr> held; // keeps the scan from parking them
};

void LookupOfALoadedResource(benchmark::State& state)
{
    Cache cache(static_cast<int>(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.manager.GetResource(BenchResource::StaticMetainfo(), cache.names[i]));
        i = (i + 1) % cache.names.size();
    }
}
BENCHMARK(LookupOfALoadedResource)->Arg(1000)->Arg(10000);

void IdleScanPerFrame(benchmark::State& state)
{
    Cache cache(static_cast<int>(state.range(0)));
    int64_t now = 0;
    Kest::SetMonotonicClockOverride([&now] { return now; });
    for (auto _ : state) {
        now += 16; // one frame at 60 Hz
        cache.manager.ScanForIdle();
    }
    Kest::SetMonotonicClockOverride({});
}
BENCHMARK(IdleScanPerFrame)->Arg(1000)->Arg(10000);

}
