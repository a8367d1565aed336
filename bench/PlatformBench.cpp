// The two platform queries the game asks most. Internet availability is asked
// by about a hundred call sites, some on every frame: the target is at most
// 1 µs per call on average, the probe of the machine (once a second) included.
// A local setting is read from memory under the store's lock; it is measured
// against a plain map lookup of the same names in the same run.
#include "platform/linux/InternetAvailability.h"
#include "platform/linux/LocalSettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr int Values = 40;

std::string NameOf(int i)
{
    return "setting" + std::to_string(i);
}

// A settings file of its own below the system's temporary folder.
class SettingsFolder {
public:
    SettingsFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kest-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        Kest::SetLocalFolderOverride(m_path);
    }
    ~SettingsFolder()
    {
        Kest::SetLocalFolderOverride("");
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }

private:
    std::string m_path;
};

void InternetAvailability(benchmark::State& state)
{
    bool any = false;
    for (auto _ : state)
        any ^= Kest::InternetAvailability::IsAvailable();
    benchmark::DoNotOptimize(any);
}

// What one refresh costs (reading the routing tables, listing interfaces).
void InternetProbe(benchmark::State& state)
{
    bool any = false;
    for (auto _ : state)
        any ^= Kest::InternetAvailability::Probe();
    benchmark::DoNotOptimize(any);
}

void LocalSettingRead(benchmark::State& state)
{
    SettingsFolder folder;
    Kest::LocalSettings settings("settings.json");
    for (int i = 0; i < Values; ++i)
        settings.SetInt32(NameOf(i), i);
    settings.Reload();
    settings.GetInt32(NameOf(0)); // reads the file
    const std::string name = NameOf(Values / 2);
    int64_t sum = 0;
    for (auto _ : state)
        sum += settings.GetInt32(name).value_or(0);
    benchmark::DoNotOptimize(sum);
}

void PlainMapLookup(benchmark::State& state)
{
    std::map<std::string, int32_t, std::less<>> values;
    for (int i = 0; i < Values; ++i)
        values.emplace(NameOf(i), i);
    const std::string name = NameOf(Values / 2);
    int64_t sum = 0;
    for (auto _ : state) {
        const auto found = values.find(name);
        sum += found != values.end() ? found->second : 0;
    }
    benchmark::DoNotOptimize(sum);
}

}

BENCHMARK(InternetAvailability);
BENCHMARK(InternetProbe);
BENCHMARK(LocalSettingRead);
BENCHMARK(PlainMapLookup);
