// Writing and reading a 2 MB save as one gzip member through the engine's
// gzip streams against zlib's own gzwrite/gzread, in the same run, both on
// files of a temporary folder and both at level 9. Prints the ratios at the end.

#include "bench/BestRateReporter.h"
#include "engine/core/Array.h"
#include "engine/io/File.h"
#include "engine/io/Gzip.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Kest;

namespace {

constexpr int32_t kSaveBytes = 2 * 1024 * 1024;

// A save-like JSON text of 2 MB: buildings with ids, types, positions and timers.
const Array<uint8_t>& Save()
{
    static const Array<uint8_t> save = [] {
        std::string text = "{\"buildings\":[";
        uint32_t seed = 12345;
        for (int i = 0; text.size() < static_cast<size_t>(kSaveBytes) - 200; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += "{\"id\":" + std::to_string(i) + ",\"type\":\"house" + std::to_string((seed >> 16) % 40)
                + "\",\"x\":" + std::to_string((seed >> 8) % 300) + ",\"y\":" + std::to_string(seed % 300)
                + ",\"contractEnd\":" + std::to_string(1700000000 + (seed >> 4) % 100000) + "},";
        }
        text.resize(static_cast<size_t>(kSaveBytes) - 2, ' ');
        text += "]}";
        Array<uint8_t> bytes;
        bytes.SetSize(static_cast<int32_t>(text.size()));
        std::copy(text.begin(), text.end(), bytes.Data());
        return bytes;
    }();
    return save;
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kest-gzipbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            std::exit(1);
        }
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

StringT<char> PathOf(const char* name)
{
    return StringT<char>((Folder() / name).string().c_str());
}

void EngineWrite(benchmark::State& state)
{
    const Array<uint8_t>& save = Save();
    for (auto _ : state) {
        auto file = File::OpenWrite(PathOf("engine.gz"));
        if (!file || !Gzip::Write(save, *file))
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * save.Count());
}

void ZlibWrite(benchmark::State& state)
{
    const Array<uint8_t>& save = Save();
    const StringT<char> path = PathOf("zlib.gz");
    for (auto _ : state) {
        gzFile file = gzopen(path.c_str(), "wb9");
        if (!file || gzwrite(file, save.Data(), static_cast<unsigned>(save.Count())) != save.Count())
            state.SkipWithError("gzwrite failed");
        if (file)
            gzclose(file);
    }
    state.SetBytesProcessed(state.iterations() * save.Count());
}

void EngineRead(benchmark::State& state)
{
    {
        auto file = File::OpenWrite(PathOf("engine-read.gz"));
        if (!file || !Gzip::Write(Save(), *file)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    for (auto _ : state) {
        auto file = File::OpenRead(PathOf("engine-read.gz"));
        Array<uint8_t> output;
        if (!file || !Gzip::Read(output, *file) || output.Count() != kSaveBytes)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(output.Data());
    }
    state.SetBytesProcessed(state.iterations() * kSaveBytes);
}

void ZlibRead(benchmark::State& state)
{
    {
        auto file = File::OpenWrite(PathOf("zlib-read.gz"));
        if (!file || !Gzip::Write(Save(), *file)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    const StringT<char> path = PathOf("zlib-read.gz");
    for (auto _ : state) {
        gzFile file = gzopen(path.c_str(), "rb");
        // The reader knows the size from the trailer, as a caller of gzread would have to.
        Array<uint8_t> output;
        output.SetSize(kSaveBytes);
        if (!file || gzread(file, output.Data(), static_cast<unsigned>(kSaveBytes)) != kSaveBytes)
            state.SkipWithError("gzread failed");
        if (file)
            gzclose(file);
        benchmark::DoNotOptimize(output.Data());
    }
    state.SetBytesProcessed(state.iterations() * kSaveBytes);
}

}

BENCHMARK(EngineWrite)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ZlibWrite)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(EngineRead)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ZlibRead)->Unit(benchmark::kMillisecond)->Repetitions(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Kest::Bench::BestRateReporter reporter({ "bytes_per_second" });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* ours, const char* peer) {
        const double rate = reporter.rates[ours];
        return rate > 0 ? reporter.rates[peer] / rate : 0.0; // time relative to zlib's
    };
    std::printf("\ntime relative to zlib's gz functions on a 2 MB save (target 1.25 or less):\n");
    std::printf("  Gzip::Write / gzwrite  %.3f\n", ratio("EngineWrite", "ZlibWrite"));
    std::printf("  Gzip::Read / gzread    %.3f\n", ratio("EngineRead", "ZlibRead"));
    benchmark::Shutdown();
    return 0;
}
