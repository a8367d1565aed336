#include "testsupport/LogRecorder.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TempDir.h"

#include "engine/core/Log.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace Kest::Testing;

TEST(TempDir, RemovesEverythingIncludingReadOnlyEntries)
{
    fs::path kept;
    {
        TempDir dir;
        kept = dir.Path();
        ASSERT_TRUE(fs::is_directory(kept));
        std::string file = dir.WriteFile("sub/deeper/\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.txt", "payload");
        EXPECT_EQ(TempDir::ReadFile(file), "payload");
        fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
        fs::permissions(dir.Path() / "sub/deeper", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
        fs::create_symlink("/", dir.Path() / "root-link");
    }
    EXPECT_FALSE(fs::exists(kept));
    // The link was removed, not followed.
    EXPECT_TRUE(fs::exists("/tmp"));
}

TEST(TempDir, RealToolsRunInsideIt)
{
    TempDir dir;
    dir.WriteFile("a.txt", "hello");
    ASSERT_EQ(RunCommand("cd '" + dir.Path().string() + "' && zip -q -X out.zip a.txt"), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "out.zip"));
    EXPECT_NE(RunCommand("exit 3"), 0);
}

TEST(LogRecorder, CapturesLinesWholeFromEveryThreadAndRestoresThePrevious)
{
    LogRecorder outer;
    {
        LogRecorder inner;
        std::string longText(5000, 'x');
        Kest::Log("[Test]: %s\n", longText.c_str());
        std::thread worker([] { Kest::Log("[Worker]: %d\n", 42); });
        worker.join();

        auto lines = inner.Lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "[Test]: " + longText + "\n");
        EXPECT_EQ(lines[1], "[Worker]: 42\n");
        EXPECT_TRUE(inner.Contains("[Worker]"));
    }
    Kest::Log("[E] after");
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0], "[E] after");
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(ManualClock, DrivesTheEngineClockOnlyWhileItExists)
{
    {
        ManualClock clock(5000);
        EXPECT_EQ(Kest::GetMonotonicMs(), 5000);
        clock.Advance(250);
        EXPECT_EQ(Kest::GetMonotonicMs(), 5250);
        clock.Set(10);
        EXPECT_EQ(Kest::GetMonotonicMs(), 10);
    }
    int64_t a = Kest::GetMonotonicMs();
    Kest::SleepMs(2);
    EXPECT_GE(Kest::GetMonotonicMs() - a, 2);
}
