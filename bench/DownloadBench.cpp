// A 200 MB package downloaded over loopback TLS through Kest::DownloadFile,
// next to the curl command fetching the same file. The download writes as it
// receives, so the process's peak resident memory must stay far below the
// package's size (reported as the "peak_rss_mb" counter).

#include "engine/net/HttpSettings.h"
#include "platform/linux/InternetAvailability.h"
#include "platform/linux/PlatformFolders.h"
#include "platform/uwp/DownloadFile.h"
#include "testsupport/server/GameServerStandIn.h"

#include "bench/IncompressibleFile.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using Kest::Testing::GameServerStandIn;
using Kest::Testing::ScriptedReply;

namespace {

constexpr size_t kPackageSize = 200u << 20;

struct BenchServer {
    BenchServer()
    {
        std::string pattern = (fs::temp_directory_path() / "kest-download-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        folder = pattern;
        Kest::Bench::WriteIncompressibleFile(folder / "package.bin", kPackageSize);
        ScriptedReply reply = ScriptedReply::File((folder / "package.bin").string());
        server.ScriptDefault("GET", "/packages/big", reply);
        url = server.BaseUrl() + "/packages/big";
        Kest::SetLocalFolderOverride((folder / "local").string());
        Kest::InternetAvailability::SetOverride(Kest::InternetAvailability::Override::On);
        Kest::HttpSettings::SetCaBundle(server.CaFile().c_str());
    }
    ~BenchServer()
    {
        server.Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    GameServerStandIn server;
    std::string url;
};

BenchServer& Server()
{
    static BenchServer server;
    return server;
}

double PeakResidentMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void DownloadFileLoopback(benchmark::State& state)
{
    BenchServer& bench = Server();
    const std::string target = (bench.folder / "local" / "assets" / "big.bin.tmp").string();
    for (auto _ : state) {
        bool ok = false;
        std::thread worker([&] { ok = Kest::DownloadFile(bench.url.c_str(), target.c_str(), nullptr); });
        worker.join();
        if (!ok) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPackageSize));
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(DownloadFileLoopback)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void DownloadCurlCommand(benchmark::State& state)
{
    BenchServer& bench = Server();
    const std::string command = "curl -s --fail --cacert '" + bench.server.CaFile() + "' -o '"
        + (bench.folder / "curl.bin").string() + "' '" + bench.url + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPackageSize));
}
BENCHMARK(DownloadCurlCommand)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}
