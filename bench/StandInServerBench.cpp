// The game servers' stand-in must not be what limits the client benchmarks:
// small JSON replies on one kept-alive TLS connection (target: 1,000 a
// second) and a 100 MB package (target: 300 MB/s), fetched with libcurl and,
// side by side, with the curl command.

#include "testsupport/server/GameServerStandIn.h"

#include "bench/IncompressibleFile.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using Kest::Testing::GameServerStandIn;
using Kest::Testing::ScriptedReply;

namespace {

constexpr size_t kPackageSize = 100u << 20;
constexpr int kRepliesPerCommand = 2000;

int Run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return status == -1 ? -1 : WEXITSTATUS(status);
}

// One server for the whole run, with a small api3 reply and a 100 MB package
// archive made by the zip tool.
struct BenchServer {
    BenchServer()
    {
        std::string pattern = (fs::temp_directory_path() / "kest-standin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        folder = pattern;
        Kest::Bench::WriteIncompressibleFile(folder / "payload.bin", kPackageSize);
        if (Run("cd '" + folder.string() + "' && zip -q -0 -X package.zip payload.bin") != 0)
            throw std::runtime_error("zip failed");
        package = folder / "package.zip";
        packageSize = fs::file_size(package);

        server.IssueSession("bench");
        server.ScriptDefault("GET", "/api3/clans/7", ScriptedReply::Json(200,
            R"({"id":7,"name":"Harbour Keepers","level":12,"members":[)"
            R"({"id":1,"name":"Ana","rank":3},{"id":2,"name":"Bo","rank":1},{"id":3,"name":"Cy","rank":1}],)"
            R"("tourney":{"points":1840,"place":4},"chat":{"unread":2}})"));
        server.AddPackage("distrib", package.string());
        smallUrl = server.BaseUrl() + "/api3/clans/7?session=bench";
        packageUrl = server.BaseUrl() + "/api2/assets?uid=1001&session=bench&sku=vesker.uwpyr&version=1&build=1&pak=distrib&myrev=0";

        std::ofstream config(folder / "small.curl");
        for (int i = 0; i < kRepliesPerCommand; ++i)
            config << "url = \"" << smallUrl << "\"\noutput = \"/dev/null\"\n";
    }
    ~BenchServer()
    {
        server.Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    fs::path package;
    uintmax_t packageSize { 0 };
    GameServerStandIn server;
    std::string smallUrl;
    std::string packageUrl;
};

BenchServer& Server()
{
    static BenchServer server;
    return server;
}

size_t Count(char*, size_t size, size_t count, void* total)
{
    *static_cast<size_t*>(total) += size * count;
    return size * count;
}

CURL* NewHandle(const std::string& url, size_t* received)
{
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, Server().server.CaFile().c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Count);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, received);
    return curl;
}

void SmallRepliesLibcurl(benchmark::State& state)
{
    BenchServer& bench = Server();
    size_t received = 0;
    CURL* curl = NewHandle(bench.smallUrl, &received);
    long connections = 0;
    for (auto _ : state) {
        if (curl_easy_perform(curl) != CURLE_OK) {
            state.SkipWithError("transfer failed");
            break;
        }
        long opened = 0;
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &opened);
        connections += opened;
    }
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations());
    state.counters["connections"] = static_cast<double>(connections);
}
BENCHMARK(SmallRepliesLibcurl)->UseRealTime()->Unit(benchmark::kMicrosecond);

// One curl command fetches the reply many times over one connection; process
// start and the handshake are part of the time, spread over the replies.
void SmallRepliesCurlCommand(benchmark::State& state)
{
    BenchServer& bench = Server();
    const std::string command = "curl -s --fail --cacert '" + bench.server.CaFile() + "' -K '"
        + (bench.folder / "small.curl").string() + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Run(command) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * kRepliesPerCommand);
}
BENCHMARK(SmallRepliesCurlCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

void PackageLibcurl(benchmark::State& state)
{
    BenchServer& bench = Server();
    size_t received = 0;
    CURL* curl = NewHandle(bench.packageUrl, &received);
    for (auto _ : state) {
        received = 0;
        if (curl_easy_perform(curl) != CURLE_OK || received != bench.packageSize) {
            state.SkipWithError("package transfer failed");
            break;
        }
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.packageSize));
}
BENCHMARK(PackageLibcurl)->UseRealTime()->Unit(benchmark::kMillisecond);

void PackageCurlCommand(benchmark::State& state)
{
    BenchServer& bench = Server();
    const std::string command = "curl -s --fail --cacert '" + bench.server.CaFile() + "' -o /dev/null '"
        + bench.packageUrl + "'";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (Run(command) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.packageSize));
}
BENCHMARK(PackageCurlCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

}
