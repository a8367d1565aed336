// Device configuration, the capability switches and the test stand-ins that
// later code drives.
#include "engine/ui/UIServices.h"
#include "platform/linux/DeviceConfiguration.h"
#include "platform/linux/PlatformCapabilities.h"
#include "platform/linux/SdlClipboard.h"
#include "testsupport/platform/RecordingCapabilities.h"
#include "testsupport/platform/RecordingClipboard.h"
#include "testsupport/platform/ScriptedMessageDialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Kest;

TEST(DeviceConfiguration, TheMobileLayoutFollowsThePlatformSetting)
{
    const char* saved = std::getenv("KEST_DEVICE_FAMILY");
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* setting;
        const char* family;
    };
    const Case cases[] = {
        { nullptr, DeviceConfiguration::DesktopFamily },
        { "Windows.Mobile", DeviceConfiguration::MobileFamily },
        { "Windows.Desktop", DeviceConfiguration::DesktopFamily },
        { "windows.mobile", DeviceConfiguration::DesktopFamily }, // compared exactly
        { "phone", DeviceConfiguration::DesktopFamily },
    };
    for (const Case& c : cases) {
        if (c.setting)
            ::setenv("KEST_DEVICE_FAMILY", c.setting, 1);
        else
            ::unsetenv("KEST_DEVICE_FAMILY");
        EXPECT_EQ(DeviceConfiguration::GetDeviceFamily(), c.family) << (c.setting ? c.setting : "(unset)");
        DeviceConfiguration::Apply();
        EXPECT_EQ(UIServices::Get().mobileDevice, std::string(c.family) == DeviceConfiguration::MobileFamily)
            << (c.setting ? c.setting : "(unset)");
    }
    DeviceConfiguration::SetDeviceFamilyOverride(DeviceConfiguration::MobileFamily);
    EXPECT_TRUE(DeviceConfiguration::IsMobileDevice());
    DeviceConfiguration::SetDeviceFamilyOverride("");
    EXPECT_FALSE(DeviceConfiguration::IsMobileDevice());

    if (saved)
        ::setenv("KEST_DEVICE_FAMILY", keep.c_str(), 1);
    else
        ::unsetenv("KEST_DEVICE_FAMILY");
    UIServices::Reset();
}

TEST(DeviceConfiguration, NoEdgeIsCoveredUntilATestSaysSoAndTheOrientationIsLandscape)
{
    EXPECT_EQ(DeviceConfiguration::GetSafeAreaInsets(), DeviceConfiguration::SafeAreaInsets {});
    DeviceConfiguration::SetSafeAreaInsets({ 10, 20, 30, 40 });
    EXPECT_EQ(DeviceConfiguration::GetSafeAreaInsets(), (DeviceConfiguration::SafeAreaInsets { 10, 20, 30, 40 }));
    DeviceConfiguration::SetSafeAreaInsets({});
    EXPECT_EQ(GetDisplayOrientation(), 4);
}

TEST(PlatformCapabilities, EachIsUnavailableUntilATestInstallsItsRecorder)
{
    EXPECT_EQ(PlatformCapabilities::GetTaskbarManager(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetTileUpdater(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetBackgroundTasks(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetToastNotifier(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetSharePane(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetWebView(), nullptr);
    {
        Testing::RecordingTaskbarManager taskbar;
        Testing::RecordingTileUpdater tiles;
        Testing::RecordingBackgroundTasks tasks;
        Testing::RecordingToastNotifier toasts;
        Testing::RecordingSharePane share;
        Testing::RecordingWebView webView;
        EXPECT_EQ(PlatformCapabilities::GetTaskbarManager(), &taskbar);
        EXPECT_EQ(PlatformCapabilities::GetTileUpdater(), &tiles);
        EXPECT_EQ(PlatformCapabilities::GetBackgroundTasks(), &tasks);
        EXPECT_EQ(PlatformCapabilities::GetToastNotifier(), &toasts);
        EXPECT_EQ(PlatformCapabilities::GetSharePane(), &share);
        EXPECT_EQ(PlatformCapabilities::GetWebView(), &webView);
    }
    EXPECT_EQ(PlatformCapabilities::GetTaskbarManager(), nullptr);
    EXPECT_EQ(PlatformCapabilities::GetWebView(), nullptr);
}

TEST(PlatformCapabilities, RecordersHoldTheSystemsAnswersUntilTheTestGivesThem)
{
    Testing::RecordingTaskbarManager taskbar;
    std::vector<bool> answers;
    PlatformCapabilities::GetTaskbarManager()->IsCurrentAppPinned([&](bool pinned) { answers.push_back(pinned); });
    PlatformCapabilities::GetTaskbarManager()->RequestPinCurrentApp([&](bool pinned) { answers.push_back(pinned); });
    EXPECT_TRUE(answers.empty()) << "nothing is answered inside the call";
    EXPECT_EQ(taskbar.Calls(), (std::vector<std::string> { "IsCurrentAppPinned", "RequestPinCurrentApp" }));
    EXPECT_TRUE(taskbar.Answer(false));
    EXPECT_TRUE(taskbar.Answer(true));
    EXPECT_FALSE(taskbar.Answer(true));
    EXPECT_EQ(answers, (std::vector<bool> { false, true }));

    Testing::RecordingBackgroundTasks tasks;
    tasks.AddExisting({ "old", "TheVesker_TilesUpdaterTask", "TilesUpdater.TheVesker_TilesUpdaterTask", 15, false });
    BackgroundTaskRegistry::AccessStatus status {};
    tasks.RequestAccess([&](BackgroundTaskRegistry::AccessStatus given) { status = given; });
    EXPECT_TRUE(tasks.AnswerAccess(BackgroundTaskRegistry::AccessStatus::AlwaysAllowed));
    EXPECT_EQ(status, BackgroundTaskRegistry::AccessStatus::AlwaysAllowed);
    tasks.Unregister("old", true);
    const std::string id = tasks.Register("TheVesker_TilesUpdaterTask", "TilesUpdater.TheVesker_TilesUpdaterTask", 15,
                                          false);
    ASSERT_EQ(tasks.GetAllTasks().size(), 1u);
    EXPECT_EQ(tasks.GetAllTasks()[0].id, id);
    EXPECT_EQ(tasks.Unregistered(), std::vector<std::string> { "old" });

    Testing::RecordingToastNotifier toasts;
    toasts.AddToSchedule("a", UniversalTime { 1 });
    toasts.AddToSchedule("b", UniversalTime { 2 });
    toasts.RemoveFromSchedule(0);
    ASSERT_EQ(toasts.GetScheduledCount(), 1);
    EXPECT_EQ(toasts.Scheduled()[0].text, "b");

    Testing::RecordingWebView webView;
    webView.Navigate("https://example.invalid/");
    webView.SetVisible(true);
    webView.Place({ 50, 25, 150, 100 });
    EXPECT_EQ(webView.Calls(),
              (std::vector<std::string> { "Navigate https://example.invalid/", "SetVisible 1", "Place 50 25 150 100" }));
}

TEST(Clipboard, ARecorderTakesThePlaceOfTheSystemsWhileItExists)
{
    {
        Testing::RecordingClipboard clipboard;
        EXPECT_EQ(&Clipboard::Current(), &clipboard);
        EXPECT_TRUE(Clipboard::Current().SetText("CLAN-TAG"));
        EXPECT_TRUE(Clipboard::Current().SetText("error details"));
        EXPECT_EQ(Clipboard::Current().GetText(), "error details");
        EXPECT_EQ(clipboard.Texts(), (std::vector<std::string> { "CLAN-TAG", "error details" }));
    }
    EXPECT_NE(dynamic_cast<SdlClipboard*>(&Clipboard::Current()), nullptr);
}

TEST(ScriptedMessageDialog, AnswersWithTheScriptedButtonsOneDialogAtATime)
{
    Testing::ScriptedMessageDialog dialog;
    std::vector<std::string> events;
    std::function<void()> showRetry;
    showRetry = [&] {
        events.push_back("show");
        dialog.Show("Failed", "text",
                    { { "RETRY",
                        [&] {
                            events.push_back("retry begins");
                            showRetry();
                            events.push_back("retry ends");
                        } },
                      { "CLOSE", [&] { events.push_back("close"); } } },
                    1, 1);
    };
    dialog.Script({ "RETRY", "CLOSE" });
    showRetry();
    EXPECT_EQ(events, (std::vector<std::string> { "show", "retry begins", "show", "retry ends", "close" }))
        << "the second dialog is answered after the first one's handler returned";
    ASSERT_EQ(dialog.Dialogs().size(), 2u);
    EXPECT_EQ(dialog.Dialogs()[0].chosen, 0);
    EXPECT_EQ(dialog.Dialogs()[1].chosen, 1);

    // Without a script a dialog stays open until the test chooses.
    showRetry();
    EXPECT_EQ(dialog.Last().chosen, -1);
    EXPECT_EQ(dialog.Last().Labels(), (std::vector<std::string> { "RETRY", "CLOSE" }));
    EXPECT_NONFATAL_FAILURE(dialog.Choose("HELP"), "has no button 'HELP'");
    dialog.Choose("CLOSE");
    EXPECT_EQ(events.back(), "close");
}
