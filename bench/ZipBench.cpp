// Reading every entry of a 20,000-entry archive through the engine's zip mount
// against the zip library and zlib used directly, in the same run, plus the
// time a mount takes to index the archive. Prints the ratio at the end.

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipArchiveFileSystem.h"
#include "engine/io/ZipEntriesCache.h"

#include <benchmark/benchmark.h>
#include <unzip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace Kest;

namespace {

constexpr int kEntryCount = 20000;

// Keeps the index lines of every mount off the console.
class SilentLog : public LogCapture {
public:
    void OnLogLine(const char*, size_t) override {}
};

// The archive, made once per run with the zip tool in a temporary folder.
struct BenchArchive {
    BenchArchive()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kest-zipbench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            std::exit(1);
        }
        folder = pattern;
        uint32_t seed = 12345;
        const char* words[] = { "island ", "harbour ", "settler ", "quest ", "market ", "bridge ", "42 ", "\n" };
        for (int i = 0; i < kEntryCount; ++i) {
            const std::filesystem::path dir = folder / "pack" / ("dir" + std::to_string(i % 100));
            std::filesystem::create_directories(dir);
            std::string content;
            seed = seed * 1103515245u + 12345u;
            const size_t size = 200 + (seed >> 16) % 1800;
            while (content.size() < size) {
                seed = seed * 1103515245u + 12345u;
                content += words[(seed >> 16) % 8];
            }
            content.resize(size);
            std::ofstream(dir / ("file_" + std::to_string(i) + ".txt"), std::ios::binary) << content;
            totalBytes += static_cast<int64_t>(size);
        }
        path = (folder / "bench.zip").string();
        const std::string command = "cd '" + folder.string() + "' && zip -q -r bench.zip pack";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "the zip tool failed\n");
            std::exit(1);
        }
        std::filesystem::remove_all(folder / "pack");
    }
    ~BenchArchive()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::string path;
    int64_t totalBytes { 0 };
};

BenchArchive& Archive()
{
    static BenchArchive archive;
    return archive;
}

std::unique_ptr<ZipArchiveFileSystem> MakeFileSystem()
{
    return std::make_unique<ZipArchiveFileSystem>(
        ZipArchive::Open(File::OpenRead(StringT<char>(Archive().path.c_str()))), StringT<char>());
}

void MountReadAll(benchmark::State& state)
{
    SilentLog silent;
    LogCapture* previous = SetLogCapture(&silent);
    std::unique_ptr<ZipArchiveFileSystem> fileSystem = MakeFileSystem();
    RootFileSystem root;
    root.Mount(fileSystem.get(), 1.0f);
    Array<StringT<char>> paths;
    root.ListFiles(StringT<char>(), paths);
    std::vector<uint8_t> buffer;
    int64_t bytes = 0;
    for (auto _ : state) {
        uint32_t check = 0;
        for (const StringT<char>& path : paths) {
            std::unique_ptr<Stream> stream = root.OpenFile(path);
            const int32_t size = stream->GetSize();
            buffer.resize(static_cast<size_t>(size));
            stream->Read(buffer.data(), size);
            check += buffer.empty() ? 0 : buffer[0];
            bytes += size;
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetItemsProcessed(state.iterations() * paths.Count());
    state.SetBytesProcessed(bytes);
    root.UnmountAllQuietly();
    SetLogCapture(previous);
}

void RawMinizipReadAll(benchmark::State& state)
{
    unzFile reader = unzOpen(Archive().path.c_str());
    std::vector<uint8_t> buffer;
    int64_t bytes = 0;
    int64_t files = 0;
    for (auto _ : state) {
        uint32_t check = 0;
        int result = unzGoToFirstFile(reader);
        while (result == UNZ_OK) {
            unz_file_info info {};
            unzGetCurrentFileInfo(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            if (info.uncompressed_size > 0 && unzOpenCurrentFile(reader) == UNZ_OK) {
                buffer.resize(info.uncompressed_size);
                unzReadCurrentFile(reader, buffer.data(), static_cast<unsigned>(buffer.size()));
                unzCloseCurrentFile(reader);
                check += buffer[0];
                bytes += static_cast<int64_t>(buffer.size());
                ++files;
            }
            result = unzGoToNextFile(reader);
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetItemsProcessed(files);
    state.SetBytesProcessed(bytes);
    unzClose(reader);
}

// The zip library alone, visiting the entries in the order the mount lists
// them (a hash order), to tell the cost of the access order from our own.
void RawMinizipMountOrder(benchmark::State& state)
{
    unzFile reader = unzOpen(Archive().path.c_str());
    std::unique_ptr<ZipArchiveFileSystem> fileSystem = MakeFileSystem();
    std::vector<StringT<char>> paths;
    fileSystem->ListFiles(paths);
    std::map<std::string, unz_file_pos> byName;
    for (int result = unzGoToFirstFile(reader); result == UNZ_OK; result = unzGoToNextFile(reader)) {
        char name[512];
        unz_file_info info {};
        unzGetCurrentFileInfo(reader, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        unzGetFilePos(reader, &byName[name]);
    }
    std::vector<unz_file_pos> positions;
    for (const StringT<char>& path : paths)
        positions.push_back(byName[path.c_str()]);
    std::vector<uint8_t> buffer;
    int64_t bytes = 0;
    for (auto _ : state) {
        uint32_t check = 0;
        for (unz_file_pos& position : positions) {
            unzGoToFilePos(reader, &position);
            unz_file_info info {};
            unzGetCurrentFileInfo(reader, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            if (unzOpenCurrentFile(reader) == UNZ_OK) {
                buffer.resize(info.uncompressed_size);
                unzReadCurrentFile(reader, buffer.data(), static_cast<unsigned>(buffer.size()));
                unzCloseCurrentFile(reader);
                check += buffer[0];
                bytes += static_cast<int64_t>(buffer.size());
            }
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
    state.SetBytesProcessed(bytes);
    unzClose(reader);
}

// Indexing as the first mount of the process sees it (the listing cache is
// emptied each time) and as a later mount of the same archive does.
void MountIndexing(benchmark::State& state)
{
    const bool warmCache = state.range(0) != 0;
    SilentLog silent;
    LogCapture* previous = SetLogCapture(&silent);
    RootFileSystem root;
    for (auto _ : state) {
        if (!warmCache)
            ZipEntriesCache::Instance().Clear();
        std::unique_ptr<ZipArchiveFileSystem> fileSystem = MakeFileSystem();
        root.Mount(fileSystem.get(), 1.0f);
        root.UnmountAllQuietly();
    }
    state.SetItemsProcessed(state.iterations() * kEntryCount);
    SetLogCapture(previous);
}

BENCHMARK(MountReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RawMinizipReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RawMinizipMountOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MountIndexing)->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Archive();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.times["MountReadAll/min_time:2.000"];
    const double raw = reporter.times["RawMinizipReadAll/min_time:2.000"];
    if (ours > 0 && raw > 0)
        std::printf("\nReading every entry: mount / raw zip library = %.2f (target 1.20 or less)\n", ours / raw);
    benchmark::Shutdown();
    return 0;
}
