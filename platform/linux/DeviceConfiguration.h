#pragma once

#include <cstdint>
#include <string>

namespace Kest {

// What the platform tells the game about the device it runs on.
class DeviceConfiguration {
public:
    // Device families; the game takes the phone layouts for the mobile one.
    static constexpr const char* DesktopFamily = "Windows.Desktop";
    static constexpr const char* MobileFamily = "Windows.Mobile";

    // Edges of the window that the system covers (notches, bars), in pixels.
    struct SafeAreaInsets {
        int32_t left { 0 };
        int32_t top { 0 };
        int32_t right { 0 };
        int32_t bottom { 0 };
        bool operator==(const SafeAreaInsets&) const = default;
    };

    // The desktop family, unless the platform setting KEST_DEVICE_FAMILY (an
    // environment variable) names the mobile one, or a test chose a family.
    static std::string GetDeviceFamily();
    static bool IsMobileDevice() { return GetDeviceFamily() == MobileFamily; }
    // Tests choose a family; an empty text goes back to the setting.
    static void SetDeviceFamilyOverride(const std::string& family);

    // Copies the mobile-layout flag into the widgets' switches
    // (UIServices::mobileDevice); called once at start-up.
    static void Apply();

    // No edge is covered on a desktop window; tests set other insets.
    static SafeAreaInsets GetSafeAreaInsets();
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);
};

// The display orientation the game lays its screens out for: always 4 (the
// landscape constant the callers compare with 3 and 4) on this platform.
int32_t GetDisplayOrientation();

}
