// Writers in other processes: forked children that write the settings file in
// bounded loops, next to each other or killed at random points.
#include "engine/core/Random.h"
#include "platform/linux/LocalSettings.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/platform/PlatformFolderOverride.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Kest;

namespace {

// Runs body in a child process and answers its id; the child never returns
// into the test.
template <typename Body>
pid_t Fork(Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 1;
        try {
            status = body() ? 0 : 1;
        } catch (...) {
        }
        std::_Exit(status);
    }
    return child;
}

int ExitStatusOf(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The child's exit status once it has ended, else -1.
int ExitStatusIfDone(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A long text made from the counter, so that a file holding a counter with
// the text of another write, or half a text, is caught.
std::string PayloadOf(int32_t counter)
{
    std::string payload;
    while (payload.size() < 20000)
        payload += std::to_string(counter) + ";";
    return payload;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}

TEST(LocalSettingsProcesses, TwoWritersInLoopsLeaveAFileThatParsesWithEveryValue)
{
    Testing::PlatformFolderOverride folders;
    constexpr int Rounds = 40;
    auto writer = [](const std::string& prefix) {
        return [prefix] {
            LocalSettings settings("settings.json");
            bool stored = true;
            for (int i = 0; i < Rounds; ++i) {
                stored = settings.SetInt32(prefix + std::to_string(i), i) && stored;
                stored = settings.SetString("last", prefix + std::to_string(i)) && stored;
                stored = settings.CreateContainer(prefix).SetInt32Array("rounds", { i }) && stored;
            }
            return stored;
        };
    };
    const pid_t first = Fork(writer("first"));
    const pid_t second = Fork(writer("second"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    // Read the file as the writers go: every version must parse.
    Testing::LogRecorder log;
    int firstStatus = -1;
    int secondStatus = -1;
    const auto start = std::chrono::steady_clock::now();
    while ((firstStatus < 0 || secondStatus < 0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        LocalSettings reader("settings.json");
        reader.GetValueCount();
        if (firstStatus < 0)
            firstStatus = ExitStatusIfDone(first);
        if (secondStatus < 0)
            secondStatus = ExitStatusIfDone(second);
    }
    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(secondStatus, 0);
    EXPECT_FALSE(log.Contains("Can't read")) << "a reader met a torn file";

    LocalSettings settings("settings.json");
    for (const char* prefix : { "first", "second" }) {
        for (int i = 0; i < Rounds; ++i)
            EXPECT_EQ(settings.GetInt32(prefix + std::to_string(i)), i) << prefix << " " << i << ": a change was lost";
        EXPECT_EQ(settings.OpenContainer(prefix)->GetInt32Array("rounds"), std::vector<int32_t> { Rounds - 1 });
    }
    const std::string last = settings.GetString("last").value_or("");
    EXPECT_TRUE(last == "first" + std::to_string(Rounds - 1) || last == "second" + std::to_string(Rounds - 1)) << last;
}

TEST(LocalSettingsProcesses, AWriterKilledAtAnyPointLeavesTheOldOrTheNewFile)
{
    constexpr int Trials = 25;
    SRand(28);
    for (int trial = 0; trial < Trials; ++trial) {
        Testing::PlatformFolderOverride folders;
        const std::string path = folders.LocalFolder() + "settings.json";
        const pid_t child = Fork([] {
            LocalSettings settings("settings.json");
            for (int32_t counter = 1; counter < 1000000; ++counter) {
                // Two values in one write each: the counter and a text made from it.
                SettingsContainer round = settings.CreateContainer("round");
                round.SetString("payload", PayloadOf(counter));
                settings.SetInt32("counter", counter);
            }
            return true;
        });
        ASSERT_GT(child, 0);
        // Wait for the first complete write, then kill after a random while.
        for (int wait = 0; wait < 2000 && !FileExists(path); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(Rand() % 20000));
        ::kill(child, SIGKILL);
        EXPECT_EQ(ExitStatusOf(child), 128 + SIGKILL) << "trial " << trial;

        Testing::LogRecorder log;
        LocalSettings settings("settings.json");
        const std::optional<int32_t> counter = settings.GetInt32("counter");
        const std::optional<SettingsContainer> round = settings.OpenContainer("round");
        EXPECT_FALSE(log.Contains("Can't read")) << "trial " << trial << ": a torn file";
        ASSERT_TRUE(round.has_value()) << "trial " << trial;
        const std::optional<std::string> payload = round->GetString("payload");
        // The file is one complete version: the payload of the counter it
        // holds, or of the next one when the kill came between the two
        // writes, or the very first version (the container alone).
        const int32_t stored = counter.value_or(0);
        if (payload) {
            EXPECT_TRUE(*payload == PayloadOf(stored) || *payload == PayloadOf(stored + 1))
                << "trial " << trial << ": counter " << stored;
        } else {
            EXPECT_FALSE(counter.has_value()) << "trial " << trial;
        }
        // The writer's next store goes on from there.
        EXPECT_TRUE(settings.SetInt32("counter", stored + 1));
    }
}
