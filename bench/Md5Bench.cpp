// MD5 of 64 MB with the engine's digest, next to md5sum on the same bytes.
#include "engine/text/Md5.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kSize = 64u * 1024 * 1024;

const std::string& Input()
{
    static const std::string bytes = [] {
        std::string data(kSize, '\0');
        uint32_t state = 12345;
        for (char& c : data) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 16);
        }
        return data;
    }();
    return bytes;
}

// md5sum's throughput in MB/s on the same bytes (best of three runs, the file
// already in the page cache), or 0 when it cannot be run.
double Md5sumMegabytesPerSecond()
{
    char path[] = "/tmp/kest-md5bench-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const std::string& data = Input();
    bool written = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    close(fd);
    double best = 0;
    if (written) {
        std::string command = std::string("md5sum ") + path + " > /dev/null";
        std::system(command.c_str()); // warms the page cache
        for (int run = 0; run < 3; ++run) {
            auto start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0)
                break;
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double rate = kSize / 1e6 / seconds;
            if (rate > best)
                best = rate;
        }
    }
    unlink(path);
    return best;
}

}

static void BM_Md5Hex64MB(benchmark::State& state)
{
    const std::string& data = Input();
    double md5sumRate = Md5sumMegabytesPerSecond();
    Kest::StringViewT<char> view(data.data(), static_cast<int32_t>(data.size()));

    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Kest::Md5Hex(view));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double ours = state.iterations() * (kSize / 1e6) / seconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
    state.counters["ours_MBps"] = ours;
    state.counters["md5sum_MBps"] = md5sumRate;
    // Above 1: faster than md5sum.
    state.counters["ratio_vs_md5sum"] = md5sumRate > 0 ? ours / md5sumRate : 0;
}
BENCHMARK(BM_Md5Hex64MB)->Unit(benchmark::kMillisecond)->MinTime(1.0);
