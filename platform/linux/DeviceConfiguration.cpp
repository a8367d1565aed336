#include "platform/linux/DeviceConfiguration.h"

#include "engine/ui/UIServices.h"

#include <cstdlib>
#include <mutex>

namespace Kest {

namespace {

constexpr int32_t LandscapeOrientation = 4;

struct DeviceState {
    std::mutex mutex;
    std::string familyOverride;
    DeviceConfiguration::SafeAreaInsets insets;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

}

std::string DeviceConfiguration::GetDeviceFamily()
{
    {
        DeviceState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.familyOverride.empty())
            return state.familyOverride;
    }
    const char* setting = std::getenv("KEST_DEVICE_FAMILY");
    // Only the two known families; anything else is the desktop.
    return setting && std::string(setting) == MobileFamily ? MobileFamily : DesktopFamily;
}

void DeviceConfiguration::SetDeviceFamilyOverride(const std::string& family)
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.familyOverride = family;
}

void DeviceConfiguration::Apply()
{
    UIServices::Get().mobileDevice = IsMobileDevice();
}

DeviceConfiguration::SafeAreaInsets DeviceConfiguration::GetSafeAreaInsets()
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.insets;
}

void DeviceConfiguration::SetSafeAreaInsets(const SafeAreaInsets& insets)
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.insets = insets;
}

int32_t GetDisplayOrientation()
{
    return LandscapeOrientation;
}

}
