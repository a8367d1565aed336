#include "testsupport/TempDir.h"
#include "testsupport/server/GameServerStandIn.h"
#include "testsupport/server/tests/CurlClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace Kest::Testing;
using namespace std::chrono_literals;
using StandInTests::Fetch;
using StandInTests::Request;

namespace {

// The standalone program started as a child whose standard output we read;
// every wait is bounded, and a child still running at the end is killed.
class StandInProgram {
public:
    explicit StandInProgram(const fs::path& data)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> arguments { KEST_STANDIN_PROGRAM, "--data", data.string() };
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, KEST_STANDIN_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_output = out[0];

        // It prints its base URL and CA file once it serves.
        while (m_baseUrl.empty() || m_caFile.empty()) {
            const std::optional<std::string> line = ReadLine(30s);
            if (!line)
                break;
            if (line->rfind("Base URL: ", 0) == 0)
                m_baseUrl = line->substr(10);
            if (line->rfind("CA file: ", 0) == 0)
                m_caFile = line->substr(9);
        }
    }
    ~StandInProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    const std::string& BaseUrl() const { return m_baseUrl; }
    const std::string& CaFile() const { return m_caFile; }

    // Interrupts it as Ctrl+C would; its exit status, or none when it does not end in time.
    std::optional<int> Interrupt()
    {
        kill(m_pid, SIGINT);
        for (int i = 0; i < 3000; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const size_t end = m_pending.find('\n'); end != std::string::npos) {
                std::string line = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                return line;
            }
            using std::chrono::milliseconds;
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable { m_output, POLLIN, 0 };
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char buffer[512];
            const ssize_t got = read(m_output, buffer, sizeof buffer);
            if (got <= 0)
                return std::nullopt;
            m_pending.append(buffer, static_cast<size_t>(got));
        }
    }

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
    std::string m_pending;
    std::string m_baseUrl;
    std::string m_caFile;
};

}

TEST(StandInProgram, ServesTheDataFolderToCurlAndStopsCleanlyOnInterrupt)
{
    TempDir data;
    data.WriteFile("auth_reply.json", R"({"uid":"77","assets_version":12,"save_level":9,"account":{"level":5}})");
    data.WriteFile("pack/Images/x.png", "picture");
    ASSERT_EQ(RunCommand("cd '" + (data / "pack") + "' && mkdir -p ../packages && zip -q -r -X ../packages/extra.zip ."), 0);

    StandInProgram program(data.Path());
    ASSERT_EQ(program.BaseUrl().rfind("https://127.0.0.1:", 0), 0u) << program.BaseUrl();
    EXPECT_EQ(program.CaFile(), (data.Path() / "ca" / "ca.pem").string());

    const std::string curl = "timeout 30 curl -s --cacert '" + program.CaFile() + "' ";
    ASSERT_EQ(RunCommand(curl + "-X POST -H 'Content-Type: application/json' -d '{}' -o '" + (data / "auth.json") + "' '"
        + program.BaseUrl() + "/api2/auth_v2?sku=vesker.uwpyr'"), 0);
    const nlohmann::json auth = nlohmann::json::parse(TempDir::ReadFile(data / "auth.json"), nullptr, false);
    EXPECT_EQ(auth["status"], 0);
    EXPECT_EQ(auth["uid"], "77");
    EXPECT_EQ(auth["assets_version"], 12);
    EXPECT_EQ(auth["save_level"], 9);
    EXPECT_EQ(auth["account"]["level"], 5);
    const std::string session = auth.value("session", "");
    ASSERT_FALSE(session.empty());

    ASSERT_EQ(RunCommand(curl + "-f -o '" + (data / "extra.zip") + "' '" + program.BaseUrl()
        + "/api2/assets?uid=77&session=" + session + "&sku=vesker.uwpyr&version=1&build=1&pak=extra&myrev=0'"), 0);
    ASSERT_EQ(RunCommand("unzip -q '" + (data / "extra.zip") + "' -d '" + (data / "out") + "'"), 0);
    EXPECT_EQ(TempDir::ReadFile(data / "out/Images/x.png"), "picture");
    // Without the CA the handshake fails (curl's status 60).
    EXPECT_EQ(RunCommand("timeout 30 curl -s -o /dev/null '" + program.BaseUrl() + "/api2/assets'"), 60);

    EXPECT_EQ(program.Interrupt(), std::optional<int>(0));
    std::optional<std::string> last;
    while (std::optional<std::string> line = program.ReadLine(5s))
        last = line;
    EXPECT_EQ(last, std::optional<std::string>("Stopped."));
}

TEST(StandInProgram, ReusesItsAuthorityAndRunsBesideTheTestServer)
{
    TempDir data;
    std::string firstCa;
    {
        StandInProgram program(data.Path());
        ASSERT_FALSE(program.CaFile().empty());
        firstCa = TempDir::ReadFile(program.CaFile());
        EXPECT_EQ(program.Interrupt(), std::optional<int>(0));
    }
    StandInProgram again(data.Path());
    ASSERT_FALSE(again.CaFile().empty());
    EXPECT_EQ(TempDir::ReadFile(again.CaFile()), firstCa);

    // Side by side with an in-process server: each has its own port and its own
    // authority, and neither's CA vouches for the other.
    GameServerStandIn server;
    EXPECT_NE(again.BaseUrl(), server.BaseUrl());
    EXPECT_TRUE(Fetch(Request(again.BaseUrl() + "/x", again.CaFile())).Ok());
    EXPECT_EQ(Fetch(Request(again.BaseUrl() + "/x", server.CaFile())).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(Fetch(Request(server.BaseUrl() + "/x", again.CaFile())).code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(again.Interrupt(), std::optional<int>(0));
}
