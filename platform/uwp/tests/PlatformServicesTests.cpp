#include "platform/uwp/PlatformServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/platform/RecordingUrlOpener.h"

#include <gtest/gtest.h>

using namespace Kest;

TEST(MobileOpenUrl, TracesEveryAddressAndOpensOnlyWebAndMailUrls)
{
    Testing::RecordingUrlOpener opener;
    Testing::LogRecorder log;
    Mobile::OpenUrl("https://news.example.invalid/today");
    Mobile::OpenUrl("javascript:alert(document.cookie)");
    Mobile::OpenUrl("file:///home/player/.ssh/id_rsa");
    Mobile::OpenUrl("offers/summer.html");
    Mobile::OpenUrl("mailto:support@example.invalid");
    Mobile::OpenUrl("");
    EXPECT_EQ(opener.Opened(),
              (std::vector<std::string> { "https://news.example.invalid/today", "mailto:support@example.invalid" }));
    EXPECT_TRUE(log.Contains("[Mobile]: Open URL 'https://news.example.invalid/today'."));
    EXPECT_TRUE(log.Contains("[UrlLauncher]: Refused"));
}
