// Products are the values all game code passes around: adding to a pack, type
// lookups by name and by id, and group membership run in every economy step.
// Prints the time per ProductsPack::Add into packs of up to 32 products
// (target: 100 ns or less, one allocation per pack) and each lookup next to a
// plain std::unordered_map lookup of the same keys.
#include "engine/json/JsonObject.h"
#include "game/app/ProductTypeGroupSet.h"
#include "game/app/ProductTypeGroups.h"
#include "game/app/ProductTypeRegistry.h"
#include "game/app/ProductsPack.h"

#include "bench/AllocationCounter.h"
#include "bench/BestRateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int TypeCount = 64;

struct Catalogue {
    std::vector<std::string> names;        // as registered
    std::vector<std::string> spellings;    // as callers write them: other cases
    std::vector<Kest::ProductType> types;
    std::vector<int32_t> ids;
    Kest::StringT<char> group { "Resource" };

    Catalogue()
    {
        std::vector<Kest::ProductType> resources;
        for (int i = 0; i < TypeCount; ++i) {
            std::string name = "BenchProduct" + std::to_string(i);
            auto element = Kest::JsonObjectCollection::Create();
            element->Insert("name", Kest::JsonObject::Create(name.c_str()));
            Kest::ProductTypeRegistry::Register(element.get());
            std::string spelling = name;
            for (size_t c = 0; c < spelling.size(); c += 2)
                spelling[c] = static_cast<char>(spelling[c] >= 'a' && spelling[c] <= 'z' ? spelling[c] - 32 : spelling[c]);
            const Kest::ProductType type(name.c_str());
            names.push_back(name);
            spellings.push_back(spelling);
            types.push_back(type);
            ids.push_back(type.GetId());
            if (i % 2 == 0)
                resources.push_back(type);
        }
        Kest::ProductTypeGroups::Register(group, std::make_unique<Kest::ProductTypeGroupSet>(std::move(resources)));
    }
};

const Catalogue& Products()
{
    static const Catalogue catalogue;
    return catalogue;
}

// Fills a pack with n types, then adds to each of them again (the merging
// path), as costs and rewards are summed.
template <int n>
void PackAdd(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    const long long allocationsBefore = Kest::Bench::AllocationCount();
    for (auto _ : state) {
        Kest::ProductsPack pack;
        for (int i = 0; i < n; ++i)
            pack.Add(Kest::Product(catalogue.types[static_cast<size_t>(i)], i + 1));
        for (int i = 0; i < n; ++i)
            pack.Add(Kest::Product(catalogue.types[static_cast<size_t>(i)], 2));
        benchmark::DoNotOptimize(pack.GetCount());
    }
    const double packs = static_cast<double>(state.iterations());
    state.counters["allocations_per_pack"] = static_cast<double>(Kest::Bench::AllocationCount() - allocationsBefore) / packs;
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * n);
}

void TypeByName(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    std::vector<Kest::StringT<char>> keys;
    for (const std::string& spelling : catalogue.spellings)
        keys.emplace_back(spelling.c_str());
    for (auto _ : state) {
        int32_t sum = 0;
        for (const auto& key : keys)
            sum ^= Kest::ProductType(key).GetId();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

// The peer is given the names exactly as registered: it does no case folding.
void MapByName(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    std::unordered_map<std::string, int32_t> map;
    for (size_t i = 0; i < catalogue.names.size(); ++i)
        map.emplace(catalogue.names[i], catalogue.ids[i]);
    for (auto _ : state) {
        int32_t sum = 0;
        for (const std::string& name : catalogue.names)
            sum ^= map.find(name)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

void TypeById(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t id : catalogue.ids)
            sum ^= static_cast<int32_t>(Kest::ProductType(id).GetName().size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

void MapById(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    std::unordered_map<int32_t, const std::string*> map;
    for (size_t i = 0; i < catalogue.names.size(); ++i)
        map.emplace(catalogue.ids[i], &catalogue.names[i]);
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t id : catalogue.ids)
            sum ^= static_cast<int32_t>(map.find(id)->second->size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

void IsInGroup(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    for (auto _ : state) {
        int count = 0;
        for (const Kest::ProductType& type : catalogue.types)
            count += Kest::ProductTypeGroups::IsInGroup(type, catalogue.group) ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

// The same two steps with standard containers: the group by name, then the id.
void MapInGroup(benchmark::State& state)
{
    const Catalogue& catalogue = Products();
    std::unordered_map<std::string, std::unordered_set<int32_t>> groups;
    auto& members = groups[catalogue.group.c_str()];
    for (size_t i = 0; i < catalogue.ids.size(); i += 2)
        members.insert(catalogue.ids[i]);
    const std::string group = catalogue.group.c_str();
    for (auto _ : state) {
        int count = 0;
        for (int32_t id : catalogue.ids) {
            const auto found = groups.find(group);
            count += found != groups.end() && found->second.count(id) != 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * TypeCount);
}

BENCHMARK_TEMPLATE(PackAdd, 1)->Repetitions(3);
BENCHMARK_TEMPLATE(PackAdd, 8)->Repetitions(3);
BENCHMARK_TEMPLATE(PackAdd, 32)->Repetitions(3);
BENCHMARK(TypeByName)->Repetitions(3);
BENCHMARK(MapByName)->Repetitions(3);
BENCHMARK(TypeById)->Repetitions(3);
BENCHMARK(MapById)->Repetitions(3);
BENCHMARK(IsInGroup)->Repetitions(3);
BENCHMARK(MapInGroup)->Repetitions(3);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Kest::Bench::BestRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto nanoseconds = [&](const char* name) {
        const double rate = reporter.rates[name];
        return rate > 0 ? 1e9 / rate : 0.0;
    };
    std::printf("\nProductsPack::Add (target <= 100 ns per add, 1 allocation per pack up to 32 products):\n");
    for (const char* name : { "PackAdd<1>", "PackAdd<8>", "PackAdd<32>" })
        std::printf("  %-12s %.1f ns\n", name, nanoseconds(name));
    std::printf("lookups, ns each (plain std::unordered_map of the same keys beside):\n");
    std::printf("  type by name  %.1f  (map %.1f)\n", nanoseconds("TypeByName"), nanoseconds("MapByName"));
    std::printf("  type by id    %.1f  (map %.1f)\n", nanoseconds("TypeById"), nanoseconds("MapById"));
    std::printf("  IsInGroup     %.1f  (map %.1f)\n", nanoseconds("IsInGroup"), nanoseconds("MapInGroup"));
    benchmark::Shutdown();
    return 0;
}
