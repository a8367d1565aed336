#include "engine/core/MainThread.h"
#include "engine/io/FileDownloadListener.h"
#include "engine/net/HttpSettings.h"
#include "platform/linux/DownloadOperation.h"
#include "platform/linux/InternetAvailability.h"
#include "platform/linux/PlatformFolders.h"
#include "platform/uwp/BackgroundDownloaderHelper.h"
#include "platform/uwp/DownloadFile.h"
#include "testsupport/TempDir.h"
#include "testsupport/server/GameServerStandIn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Kest;
using Kest::Testing::GameServerStandIn;
using Kest::Testing::ScriptedReply;

namespace {

// Every listener call as a line, from whatever thread; progress calls are
// summed into one "progress <total>" line so that the rate of reports does
// not matter.
class ListenerLog : public FileDownloadListener {
public:
    void OnDownloadStarted(int32_t value) override { Add("started " + std::to_string(value)); }
    void OnDownloadSucceeded(int32_t value) override { Add("succeeded " + std::to_string(value)); }
    void OnDownloadFailed(int32_t value) override { Add("failed " + std::to_string(value)); }
    void OnDownloadStatus(int32_t status) override { Add("status " + std::to_string(status)); }
    void OnDownloadSize(int32_t value, int64_t total) override { Add("size " + std::to_string(value) + " " + std::to_string(total)); }
    void OnDownloadProgress(int32_t value, int64_t bytes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_lines.empty() || m_lines.back().rfind("progress ", 0) != 0)
            m_lines.push_back("progress 0");
        m_lines.back() = "progress " + std::to_string(std::stoll(m_lines.back().substr(9)) + bytes);
        ++progressCalls;
        EXPECT_EQ(value, 0);
        EXPECT_GE(bytes, 0);
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int progressCalls { 0 };

private:
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    }
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// A download as the asset worker runs it: off the main thread.
bool DownloadOnWorker(const std::string& url, const std::string& path, FileDownloadListener* listener)
{
    bool result = false;
    std::thread worker([&] { result = DownloadFile(url.c_str(), path.c_str(), listener); });
    worker.join();
    return result;
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocalFolderOverride(m_local.Path().string());
        InternetAvailability::SetOverride(InternetAvailability::Override::On);
        HttpSettings::SetCaBundle(server.CaFile().c_str());
    }
    void TearDown() override
    {
        HttpSettings::SetCaBundle("");
        HttpSettings::ResetAllowLoopbackHttp();
        InternetAvailability::SetOverride(InternetAvailability::Override::Real);
        SetLocalFolderOverride("");
    }
    std::string Local(const std::string& relative) const { return m_local.Path().string() + "/" + relative; }

    GameServerStandIn server;

private:
    Testing::TempDir m_local;
};

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 777;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

}

TEST_F(DownloadTest, ListenerHearsStartedOnceAndTheOutcomeOnce)
{
    const std::string body = PatternBytes(300000);
    server.ScriptDefault("GET", "/dl/length", ScriptedReply::Bytes(200, body));
    server.ScriptDefault("GET", "/dl/chunked", ScriptedReply::Bytes(200, body).Chunked());
    server.ScriptDefault("GET", "/dl/missing", ScriptedReply::Bytes(404, "<html>not found</html>", "text/html"));
    server.ScriptDefault("GET", "/dl/broken", ScriptedReply::EmptyBody(500));
    server.ScriptDefault("GET", "/dl/partial", ScriptedReply::Bytes(206, body));
    server.ScriptDefault("GET", "/dl/empty", ScriptedReply::EmptyBody(200));
    server.ScriptDefault("GET", "/dl/drop", ScriptedReply::Bytes(200, body).ResetAfter(100000));
    const std::string size = std::to_string(body.size());

    struct Case { std::string url; bool result; std::vector<std::string> lines; };
    const std::vector<Case> cases = {
        { server.BaseUrl() + "/dl/length", true, { "started 0", "size 0 " + size, "progress " + size, "status 200", "succeeded 0" } },
        { server.BaseUrl() + "/dl/chunked", true, { "started 0", "status 200", "succeeded 0" } },   // the total stays unknown
        { server.BaseUrl() + "/dl/missing", false, { "started 0", "size 0 22", "progress 22", "status 404", "failed 0" } },
        { server.BaseUrl() + "/dl/broken", false, { "started 0", "status 500", "failed 0" } },
        { server.BaseUrl() + "/dl/partial", false, { "started 0", "size 0 " + size, "progress " + size, "status 206", "failed 0" } },
        { server.BaseUrl() + "/dl/empty", false, { "started 0", "status 200", "failed 0" } },
        { GameServerStandIn::RefusedUrl() + "/dl/length", false, { "started 0", "failed 0" } },
    };
    for (const Case& c : cases) {
        ListenerLog log;
        EXPECT_EQ(DownloadOnWorker(c.url, Local("assets/pack.zip.tmp"), &log), c.result) << c.url;
        EXPECT_EQ(log.Lines(), c.lines) << c.url;
        if (c.result)
            EXPECT_EQ(Testing::TempDir::ReadFile(Local("assets/pack.zip.tmp")), body) << c.url;
    }

    // A reset mid-body is a transport error: no status, whatever arrived before.
    ListenerLog dropped;
    EXPECT_FALSE(DownloadOnWorker(server.BaseUrl() + "/dl/drop", Local("assets/pack.zip.tmp"), &dropped));
    const auto lines = dropped.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "started 0");
    EXPECT_EQ(lines.back(), "failed 0");
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("status", 0), std::string::npos) << line;
}

TEST_F(DownloadTest, WritesBelowTheLocalFolderAndCreatesFolders)
{
    server.ScriptDefault("GET", "/dl/a", ScriptedReply::Bytes(200, "package"));
    EXPECT_TRUE(DownloadOnWorker(server.BaseUrl() + "/dl/a", Local("assets/deep/pack.zip.tmp"), nullptr));
    EXPECT_EQ(Testing::TempDir::ReadFile(Local("assets/deep/pack.zip.tmp")), "package");
    EXPECT_TRUE(DownloadOnWorker(server.BaseUrl() + "/dl/a", Local("top.bin"), nullptr));
    EXPECT_EQ(Testing::TempDir::ReadFile(Local("top.bin")), "package");

    // An error page never counts, and leaves no package behind.
    server.ScriptDefault("GET", "/dl/gone", ScriptedReply::Bytes(404, "<html>gone</html>", "text/html"));
    EXPECT_FALSE(DownloadOnWorker(server.BaseUrl() + "/dl/gone", Local("top.bin"), nullptr));
}

TEST_F(DownloadTest, RefusesUnsafeRequestsBeforeTouchingAnything)
{
    server.ScriptDefault("GET", "/dl/a", ScriptedReply::Bytes(200, "package"));
    const std::string outside = std::filesystem::path(Local("")).parent_path().parent_path().string() + "/escaped.bin";
    struct Case { std::string url; std::string path; };
    const std::vector<Case> cases = {
        { server.BaseUrl() + "/dl/a", Local("assets/../../escaped.bin") },
        { server.BaseUrl() + "/dl/a", Local("assets//pack.zip") },
        { server.BaseUrl() + "/dl/a", outside },
        { server.BaseUrl() + "/dl/a", Local("") },
        { "http://127.0.0.1:1/dl/a", Local("plain.bin") },    // plain http needs the test setting
        { "http://example.invalid/dl/a", Local("plain.bin") },
        { "ftp://127.0.0.1/dl/a", Local("plain.bin") },
        { "file:///etc/hostname", Local("plain.bin") },
    };
    const size_t requestsBefore = server.Requests().size();
    for (const Case& c : cases) {
        ListenerLog log;
        EXPECT_FALSE(DownloadOnWorker(c.url, c.path, &log)) << c.url << " " << c.path;
        EXPECT_EQ(log.Lines(), (std::vector<std::string> { "started 0", "failed 0" })) << c.url << " " << c.path;
    }
    EXPECT_EQ(server.Requests().size(), requestsBefore);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(Local("plain.bin")));

    // The setting lets plain http reach 127.0.0.1, and nothing else.
    HttpSettings::SetAllowLoopbackHttp(true);
    ListenerLog allowed;
    EXPECT_FALSE(DownloadOnWorker(GameServerStandIn::RefusedUrl().replace(0, 5, "http") + "/dl/a", Local("plain.bin"), &allowed));
    EXPECT_EQ(allowed.Lines(), (std::vector<std::string> { "started 0", "failed 0" }));   // tried, refused by the port
    EXPECT_TRUE(std::filesystem::exists(Local("plain.bin")));
    ListenerLog other;
    EXPECT_FALSE(DownloadOnWorker("http://127.0.0.1.example.invalid/dl/a", Local("other.bin"), &other));
    EXPECT_FALSE(std::filesystem::exists(Local("other.bin")));
}

TEST_F(DownloadTest, WithoutInternetOrOnTheMainThreadNothingHappens)
{
    server.ScriptDefault("GET", "/dl/a", ScriptedReply::Bytes(200, "package"));
    InternetAvailability::SetOverride(InternetAvailability::Override::Off);
    ListenerLog offline;
    EXPECT_FALSE(DownloadOnWorker(server.BaseUrl() + "/dl/a", Local("a.bin"), &offline));
    EXPECT_EQ(offline.Lines(), (std::vector<std::string> { "started 0", "failed 0" }));
    EXPECT_FALSE(std::filesystem::exists(Local("a.bin")));

    InternetAvailability::SetOverride(InternetAvailability::Override::On);
    SetMainThread();
    ListenerLog onMain;
    EXPECT_FALSE(DownloadFile((server.BaseUrl() + "/dl/a").c_str(), Local("a.bin").c_str(), &onMain));
    EXPECT_EQ(onMain.Lines(), (std::vector<std::string> { "started 0", "failed 0" }));
    EXPECT_FALSE(std::filesystem::exists(Local("a.bin")));
}

TEST_F(DownloadTest, HelperReportsTheTransferAsItGoes)
{
    const std::string body = PatternBytes(2 << 20);
    server.ScriptDefault("GET", "/dl/big", ScriptedReply::Bytes(200, body));
    server.ScriptDefault("GET", "/dl/missing", ScriptedReply::Bytes(404, "nope", "text/plain"));
    for (FileDownloadListener* listener : { static_cast<FileDownloadListener*>(nullptr), static_cast<FileDownloadListener*>(new ListenerLog) }) {
        std::unique_ptr<FileDownloadListener> owned(listener);
        auto operation = std::make_shared<DownloadOperation>(server.BaseUrl() + "/dl/big", Local("big.bin"));
        std::thread worker([&] {
            TheVesker_WindowsStore::BackgroundDownloaderHelper helper(operation);
            helper.Download(listener);
            helper.Dispose();
            helper.Dispose();
        });
        worker.join();
        EXPECT_EQ(Testing::TempDir::ReadFile(Local("big.bin")), body);
        if (auto* log = static_cast<ListenerLog*>(listener)) {
            EXPECT_EQ(log->Lines(), (std::vector<std::string> {
                "started 0", "size 0 " + std::to_string(body.size()), "progress " + std::to_string(body.size()), "status 200", "succeeded 0" }));
            EXPECT_GE(log->progressCalls, 1);
        }
    }
    ListenerLog missing;
    auto operation = std::make_shared<DownloadOperation>(server.BaseUrl() + "/dl/missing", Local("missing.bin"));
    std::thread worker([&] { TheVesker_WindowsStore::BackgroundDownloaderHelper(operation).Download(&missing); });
    worker.join();
    EXPECT_EQ(missing.Lines(), (std::vector<std::string> { "started 0", "size 0 4", "progress 4", "status 404", "failed 0" }));
}
