#include "platform/linux/ApplicationView.h"

#include "platform/linux/LocalSettings.h"

namespace Kest {

namespace {

constexpr const char* ModeKey = "launchwindowingmode";

LocalSettings& ViewSettings()
{
    static LocalSettings settings("view.json");
    return settings;
}

}

ApplicationView::WindowingMode ApplicationView::GetPreferredLaunchWindowingMode()
{
    const int32_t value = ViewSettings().GetInt32(ModeKey).value_or(0);
    if (value == static_cast<int32_t>(WindowingMode::FullScreen))
        return WindowingMode::FullScreen;
    if (value == static_cast<int32_t>(WindowingMode::PreferredLaunchViewSize))
        return WindowingMode::PreferredLaunchViewSize;
    return WindowingMode::Auto;
}

void ApplicationView::SetPreferredLaunchWindowingMode(WindowingMode mode)
{
    ViewSettings().SetInt32(ModeKey, static_cast<int32_t>(mode));
}

void ApplicationView::Reload()
{
    ViewSettings().Reload();
}

}
