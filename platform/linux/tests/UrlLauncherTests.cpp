#include "platform/linux/UrlLauncher.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/RecordingUrlOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace Kest;

namespace {

struct FilterCase {
    const char* address;
    bool allowed;
};

const FilterCase FilterCases[] = {
    { "https://example.invalid/news?id=1#top", true },
    { "http://example.invalid", true },
    { "HTTPS://Example.invalid/", true },
    { "http://user@host.invalid:8080/path", true },
    { "http://[::1]:8080/", true },
    { "mailto:support@example.invalid?subject=Hi", true },
    { "https://example.invalid/a b\"c'd;e$(touch x)`f`", true },
    { "", false },
    { "file:///etc/passwd", false },
    { "javascript:alert(1)", false },
    { "JavaScript:alert(1)", false },
    { "data:text/html,<script>x</script>", false },
    { "ftp://example.invalid/", false },
    { "news/today.html", false },
    { "/news/today.html", false },
    { "//example.invalid/path", false },
    { "example.invalid", false },
    { "http:example.invalid", false },
    { "http://", false },
    { "http:///path", false },
    { "https://user@/path", false },
    { "http://[]/", false },
    { "mailto:", false },
    { " https://example.invalid", false },
    { "-https://example.invalid", false },
    { "--help", false },
    { "httpx://example.invalid", false },
};

bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Puts a folder of the test's own first on PATH while it exists.
class PathPrefix {
public:
    explicit PathPrefix(const std::string& folder, bool only = false)
    {
        const char* path = std::getenv("PATH");
        m_saved = path ? path : "";
        m_had = path != nullptr;
        const std::string value = only ? folder : folder + ":" + m_saved;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathPrefix()
    {
        if (m_had)
            ::setenv("PATH", m_saved.c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    std::string m_saved;
    bool m_had { false };
};

}

TEST(UrlLauncher, OnlyAbsoluteHttpHttpsAndMailtoUrlsPass)
{
    for (const FilterCase& c : FilterCases)
        EXPECT_EQ(UrlLauncher::IsAllowed(c.address), c.allowed) << c.address;
    EXPECT_FALSE(UrlLauncher::IsAllowed(std::string("https://example.invalid/\0/x", 27)))
        << "a NUL could not travel in an argument";
}

TEST(UrlLauncher, RefusedAddressesNeverReachTheOpenerAndTheCallerIsTold)
{
    Testing::RecordingUrlOpener opener;
    Testing::LogRecorder log;
    std::vector<std::string> expected;
    for (const FilterCase& c : FilterCases) {
        const UrlLauncher::Result result = UrlLauncher::Launch(c.address);
        EXPECT_EQ(result, c.allowed ? UrlLauncher::Result::Opened : UrlLauncher::Result::Refused) << c.address;
        if (c.allowed)
            expected.push_back(c.address);
    }
    EXPECT_EQ(opener.Opened(), expected);
    EXPECT_TRUE(log.Contains("[UrlLauncher]: Refused"));
    EXPECT_FALSE(log.Contains("javascript")) << "outside input stays out of the log";

    opener.SetSucceeds(false);
    EXPECT_EQ(UrlLauncher::Launch("https://example.invalid/"), UrlLauncher::Result::Failed);
}

TEST(UrlLauncher, XdgOpenReceivesTheUrlAsOneUnchangedArgument)
{
    Testing::TempDir dir;
    const std::string calls = dir / "calls";
    std::filesystem::create_directories(calls);
    // Each call leaves its argument count and its first argument in a file
    // of its own, moved into place only once complete.
    const std::string script = dir.WriteFile("bin/xdg-open",
                                             "#!/bin/sh\n"
                                             "out='" + calls + "'/call.$$\n"
                                             "printf '%s' \"$#\" > \"$out.count\"\n"
                                             "printf '%s' \"$1\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out.arg\"\n");
    ::chmod(script.c_str(), 0755);
    PathPrefix path(dir / "bin");

    const std::vector<std::string> hostile = {
        "https://example.invalid/a b c",
        "https://example.invalid/?q=\"quoted\"&r='single'",
        "https://example.invalid/;touch " + (dir / "pwned") + ";",
        "https://example.invalid/$(touch " + (dir / "pwned") + ")`touch " + (dir / "pwned") + "`",
        "mailto:someone@example.invalid?body=a%20b&x=$HOME",
    };
    for (const char* refused : { "file:///etc/passwd", "javascript:alert(1)", "relative/page.html" })
        EXPECT_EQ(UrlLauncher::Launch(refused), UrlLauncher::Result::Refused) << refused;
    for (const std::string& address : hostile)
        EXPECT_EQ(UrlLauncher::Launch(address), UrlLauncher::Result::Opened) << address;

    auto arguments = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(calls)) {
            if (entry.path().extension() == ".arg")
                found.push_back(Testing::TempDir::ReadFile(entry.path()));
        }
        return found;
    };
    ASSERT_TRUE(WaitFor([&] { return arguments().size() >= hostile.size(); })) << "xdg-open was not called";
    std::vector<std::string> received = arguments();
    std::vector<std::string> sent = hostile;
    std::sort(received.begin(), received.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(received, sent) << "every URL arrives unchanged, and only those";
    for (const auto& entry : std::filesystem::directory_iterator(calls)) {
        if (entry.path().extension() == ".count") {
            EXPECT_EQ(Testing::TempDir::ReadFile(entry.path()), "1") << "one argument per call";
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned")) << "no shell read a URL";
}

TEST(UrlLauncher, AMissingXdgOpenIsAFailureTheCallerSees)
{
    Testing::TempDir empty;
    PathPrefix path(empty.Path().string(), true);
    Testing::LogRecorder log;
    EXPECT_EQ(UrlLauncher::Launch("https://example.invalid/"), UrlLauncher::Result::Failed);
    EXPECT_TRUE(log.Contains("[UrlLauncher]: Can't start xdg-open"));
}
