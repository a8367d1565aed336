#include "platform/uwp/PlatformServices.h"

#include "engine/core/Clock.h"
#include "engine/text/Format.h"
#include "engine/text/Md5.h"
#include "engine/text/NumberText.h"
#include "engine/time/TimeZone.h"
#include "platform/linux/DeviceConfiguration.h"
#include "platform/linux/DeviceInformation.h"
#include "platform/linux/InternetAvailability.h"
#include "platform/uwp/VideoMemoryQuery.h"

#include <mutex>

namespace {

constexpr char AppIdentifier[] = "vesker.uwpyr";
constexpr char FirmwarePlaceholder[] = "To be filled by O.E.M.";

// Purposes of the keyed machine-id hashes: one identifier each.
constexpr char GuidPurpose[] = "device-guid";
constexpr char PublisherPurpose[] = "publisher-id";

const Kest::VideoMemoryInfo& VideoMemory()
{
    static std::once_flag once;
    static Kest::VideoMemoryInfo info;
    std::call_once(once, [] { info = Kest::QueryVideoMemory(); });
    return info;
}

Kest::StringT<char> Text(const std::string& text)
{
    return Kest::StringT<char>(text.c_str(), static_cast<int32_t>(text.size()));
}

}

namespace Mobile {

bool IsInternetAvailable()
{
    return Kest::InternetAvailability::IsAvailable();
}

bool IsWifiConnection()
{
    if (!Kest::InternetAvailability::IsAvailable())
        return false;
    // Only mobile broadband is cellular; a wired connection, or one whose
    // route cannot be told, counts as Wi-Fi.
    const std::string route = Kest::DeviceInformation::DefaultRouteInterface();
    return route.empty() || !Kest::DeviceInformation::IsMobileBroadbandInterface(route);
}

int GetDeviceKind()
{
    return Kest::DeviceConfiguration::GetDeviceFamily() == Kest::DeviceConfiguration::MobileFamily ? 1 : 2;
}

int GetScreenOrientation()
{
    return Kest::GetDisplayOrientation();
}

Kest::StringT<char> GetOsName()
{
    return "Windows";
}

Kest::StringT<char> GetOsVersion()
{
    const std::string packed = Kest::DeviceInformation::GetPackedOsVersionText();
    int64_t value = 0;
    if (packed.empty() || !Kest::TryParseInt64(packed.c_str(), value))
        return "10";
    const auto field = [value](int shift) { return static_cast<unsigned>((static_cast<uint64_t>(value) >> shift) & 0xFFFFu); };
    return Kest::StringFormat("%u.%u.%u.%u", field(48), field(32), field(16), field(0));
}

Kest::StringT<char> GetDeviceModel()
{
    const std::string product = Kest::DeviceInformation::GetSystemProductName();
    if (product == FirmwarePlaceholder)
        return "OEM";
    return Text(Kest::DeviceInformation::GetSystemManufacturer() + " " + product);
}

Kest::StringT<char> GetDeviceManufacturer()
{
    return Text(Kest::DeviceInformation::GetSystemManufacturer());
}

Kest::StringT<char> GetLocaleName()
{
    const std::string name = Kest::DeviceInformation::GetLocaleName();
    return name.empty() ? Kest::StringT<char>("en") : Text(name);
}

uint32_t GetLocalSecondsOfDay()
{
    const int64_t unixSeconds = Kest::GetUnixTimeMs() / 1000;
    const int64_t local = unixSeconds + Kest::TimeZone::Get().GetUtcOffset(unixSeconds);
    const int64_t seconds = local % 86400;
    return static_cast<uint32_t>(seconds < 0 ? seconds + 86400 : seconds);
}

uint64_t GetFreeMemory()
{
    const auto figures = Kest::DeviceInformation::GetMemoryFigures();
    const uint64_t underLimit = figures.limit > figures.usage ? figures.limit - figures.usage : 0;
    return figures.available < underLimit ? figures.available : underLimit;
}

uint64_t GetAppMemoryUsage()
{
    return Kest::DeviceInformation::GetMemoryFigures().usage;
}

uint64_t GetAppMemoryUsageLimit()
{
    return Kest::DeviceInformation::GetMemoryFigures().limit;
}

uint64_t GetTotalVideoMemory()
{
    const auto& info = VideoMemory();
    return info.DedicatedVideoMemory + info.DedicatedSystemMemory + info.SharedSystemMemory;
}

uint64_t GetDedicatedVideoMemory()
{
    const auto& info = VideoMemory();
    return info.DedicatedVideoMemory + info.DedicatedSystemMemory;
}

Kest::StringT<char> GetEasDeviceKey()
{
    const auto id = Kest::DeviceInformation::GetAppSpecificId(GuidPurpose);
    if (!id)
        return Kest::StringT<char>();
    const auto& b = *id;
    return Kest::StringFormat("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}+%s",
        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15],
        AppIdentifier);
}

Kest::StringT<char> GetPublisherSystemId()
{
    const auto id = Kest::DeviceInformation::GetAppSpecificId(PublisherPurpose);
    Kest::StringT<char> text;
    if (id)
        for (uint8_t byte : *id)
            text += Kest::StringFormat("%02x", byte);
    return text;
}

Kest::StringT<char> GetDeviceId()
{
    // Filled by the first call that finds a source; the callers run on the
    // main thread, but a lock costs nothing here and keeps other threads safe.
    static std::mutex mutex;
    static Kest::StringT<char> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (!cache.empty())
        return cache;
    const Kest::StringT<char> eas = GetEasDeviceKey();
    Kest::StringT<char> text = GetPublisherSystemId();
    if (!eas.empty()) {
        if (!text.empty())
            text += "-";
        text += eas;
    }
    if (!text.empty())
        cache = Kest::Md5Hex(text);
    return cache;
}

}
