#include "engine/text/Md5.h"
#include "platform/linux/DeviceInformation.h"
#include "platform/linux/InternetAvailability.h"
#include "platform/linux/PlatformFolders.h"
#include "platform/linux/VideoAdapter.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/VideoMemoryQuery.h"
#include "testsupport/FakeTimeSystem.h"
#include "testsupport/FakeTimeZone.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace Kest;

namespace {

std::string S(const StringT<char>& text) { return text.c_str(); }

class FakeMachine {
public:
    FakeMachine() { DeviceInformation::SetRootFolder(m_root.Path().string()); }
    ~FakeMachine() { DeviceInformation::SetRootFolder(""); }
    void Write(const std::string& relative, const std::string& text) { m_root.WriteFile(relative, text); }

private:
    Testing::TempDir m_root;
};

class InternetOverride {
public:
    explicit InternetOverride(InternetAvailability::Override value) { InternetAvailability::SetOverride(value); }
    ~InternetOverride() { InternetAvailability::SetOverride(InternetAvailability::Override::Real); }
};

class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Plays the adapter cases of the video-memory query and counts the queries.
class FakeAdapters : public VideoAdapterSource {
public:
    bool open { true };
    bool hasAdapter { true };
    bool hasOutput { true };
    AdapterDescription adapter;
    OutputDescription output;
    int opened { 0 };

    bool Open() override { ++opened; return open; }
    bool HasAdapter(int index) override { return hasAdapter && index == 0; }
    bool DescribeAdapter(int index, AdapterDescription& description) override
    {
        description = adapter;
        return HasAdapter(index);
    }
    bool HasOutput(int index, int out) override { return hasOutput && index == 0 && out == 0; }
    bool DescribeOutput(int index, int out, OutputDescription& description) override
    {
        description = output;
        return HasOutput(index, out);
    }
};

const std::string Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

}

TEST(MobileDevice, OsVersionFromTheKernelOrTen)
{
    FakeMachine machine;
    EXPECT_EQ(S(Mobile::GetOsVersion()), "10");
    struct Case { const char* release; const char* expected; };
    const Case cases[] = {
        { "10.0.15063.1155\n", "10.0.15063.1155" },   // packs to 2814750754276483
        { "6.1.0-18-amd64\n", "6.1.0.18" },
        { "6.8.12\n", "6.8.12.0" },
        { "\n", "10" },
        { "rolling\n", "10" },
        { "40000.1\n", "10" },   // no signed 64-bit number can hold it
    };
    for (const auto& c : cases) {
        machine.Write("proc/sys/kernel/osrelease", c.release);
        EXPECT_EQ(S(Mobile::GetOsVersion()), c.expected) << c.release;
    }
    EXPECT_EQ(S(Mobile::GetOsName()), "Windows");
    EXPECT_EQ(Mobile::GetScreenOrientation(), 4);
    EXPECT_EQ(Mobile::GetDeviceKind(), 2);
}

TEST(MobileDevice, SecondsOfTheLocalDay)
{
    struct Case { int64_t unixMs; int32_t offset; uint32_t expected; };
    const Case cases[] = {
        { Testing::FakeTimeSystem::DefaultUnixMs, 0, 3 * 3600 + 4 * 60 + 5 },
        { Testing::FakeTimeSystem::DefaultUnixMs, 3600, 4 * 3600 + 4 * 60 + 5 },
        { Testing::FakeTimeSystem::DefaultUnixMs, -4 * 3600, 23 * 3600 + 4 * 60 + 5 },   // the day before
        { 1704153599999, 0, 86399 },
    };
    for (const auto& c : cases) {
        Testing::FakeTimeSystem time(c.unixMs, Testing::FakeTimeZone::FixedOffset(c.offset));
        EXPECT_EQ(Mobile::GetLocalSecondsOfDay(), c.expected) << c.unixMs << " " << c.offset;
    }
}

TEST(MobileDevice, ModelAndMakerFromFirmware)
{
    FakeMachine machine;
    machine.Write("sys/class/dmi/id/sys_vendor", "Micro-Star International Co., Ltd.\n");
    machine.Write("sys/class/dmi/id/product_name", "To be filled by O.E.M.\n");
    EXPECT_EQ(S(Mobile::GetDeviceModel()), "OEM");
    EXPECT_EQ(S(Mobile::GetDeviceManufacturer()), "Micro-Star International Co., Ltd.");
    machine.Write("sys/class/dmi/id/product_name", "MS-7C56\n");
    EXPECT_EQ(S(Mobile::GetDeviceModel()), "Micro-Star International Co., Ltd. MS-7C56");
}

TEST(MobileDevice, LocaleFallsBackToEn)
{
    EnvironmentScope all("LC_ALL", nullptr);
    EnvironmentScope messages("LC_MESSAGES", nullptr);
    {
        EnvironmentScope lang("LANG", "nb_NO.UTF-8");
        EXPECT_EQ(S(Mobile::GetLocaleName()), "nb-NO");
    }
    {
        EnvironmentScope lang("LANG", "C.UTF-8");
        EXPECT_EQ(S(Mobile::GetLocaleName()), "en");
    }
    EnvironmentScope lang("LANG", nullptr);
    EXPECT_EQ(S(Mobile::GetLocaleName()), "en");
}

TEST(MobileDevice, MemoryFromProcfsAndTheControlGroup)
{
    FakeMachine machine;
    machine.Write("proc/meminfo", "MemTotal: 8000000 kB\nMemAvailable: 6000000 kB\n");
    machine.Write("proc/self/status", "VmRSS: 1000000 kB\n");
    machine.Write("proc/self/cgroup", "0::/app.scope\n");
    machine.Write("sys/fs/cgroup/app.scope/memory.max", "2048000000\n");
    EXPECT_EQ(Mobile::GetAppMemoryUsage(), 1024000000ull);
    EXPECT_EQ(Mobile::GetAppMemoryUsageLimit(), 2048000000ull);
    EXPECT_EQ(Mobile::GetFreeMemory(), 1024000000ull);   // the group's room is smaller than what is free
    machine.Write("sys/fs/cgroup/app.scope/memory.max", "max\n");
    EXPECT_EQ(Mobile::GetAppMemoryUsageLimit(), 8192000000ull);
    EXPECT_EQ(Mobile::GetFreeMemory(), 6144000000ull);
}

TEST(MobileDevice, NetworkKindFollowsTheDefaultRoute)
{
    FakeMachine machine;
    {
        InternetOverride offline(InternetAvailability::Override::Off);
        EXPECT_FALSE(Mobile::IsInternetAvailable());
        EXPECT_FALSE(Mobile::IsWifiConnection());
    }
    InternetOverride online(InternetAvailability::Override::On);
    EXPECT_TRUE(Mobile::IsInternetAvailable());
    machine.Write("proc/net/route", Header + "enp3s0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_TRUE(Mobile::IsWifiConnection());   // wired counts as Wi-Fi
    machine.Write("proc/net/route", Header + "wwp0s20\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    machine.Write("sys/class/net/wwp0s20/uevent", "DEVTYPE=wwan\n");
    EXPECT_FALSE(Mobile::IsWifiConnection());
}

TEST(MobileDevice, DeviceIdHashesBothSourcesAndIsKeptOnceKnown)
{
    FakeMachine machine;
    EXPECT_EQ(S(Mobile::GetEasDeviceKey()), "");
    EXPECT_EQ(S(Mobile::GetPublisherSystemId()), "");
    EXPECT_EQ(S(Mobile::GetDeviceId()), "");   // nothing known: nothing kept

    const std::string machineId = "4c1e8a2f9b3d47e6a05f1d2c3b4a5968";
    machine.Write("etc/machine-id", machineId + "\n");
    const std::string eas = S(Mobile::GetEasDeviceKey());
    const std::string publisher = S(Mobile::GetPublisherSystemId());
    ASSERT_EQ(eas.size(), 38u + 13u);
    EXPECT_EQ(eas.front(), '{');
    EXPECT_EQ(eas.substr(37), "}+vesker.uwpyr");
    for (size_t dash : { 9u, 14u, 19u, 24u })
        EXPECT_EQ(eas[dash], '-');
    for (char c : eas.substr(1, 36))
        EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << eas;
    ASSERT_EQ(publisher.size(), 32u);
    for (char c : publisher)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << publisher;
    EXPECT_EQ(publisher.find(machineId), std::string::npos);
    EXPECT_EQ(eas.find("4C1E8A2F"), std::string::npos);

    const std::string id = S(Mobile::GetDeviceId());
    EXPECT_EQ(id, S(Md5Hex(StringT<char>((publisher + "-" + eas).c_str()))));
    machine.Write("etc/machine-id", "00112233445566778899aabbccddeeff\n");
    EXPECT_NE(S(Mobile::GetPublisherSystemId()), publisher);
    EXPECT_EQ(S(Mobile::GetDeviceId()), id);   // kept
}

TEST(VideoMemoryQuery, PlaysTheAdapterCases)
{
    FakeAdapters adapters;
    adapters.adapter.description = u"Radeon \u00e9\u0141";
    adapters.adapter.dedicatedVideoMemory = 6ull << 30;   // 6 GiB: past 32 bits
    adapters.adapter.dedicatedSystemMemory = 512 * 1024;  // below 1 MiB
    adapters.adapter.sharedSystemMemory = 8ull << 30;
    adapters.output.deviceName = u"\\\\.\\DISPLAY1";
    {
        Testing::LogRecorder log;
        const VideoMemoryInfo& info = QueryVideoMemory(&adapters);
        EXPECT_EQ(info.DedicatedVideoMemory, 6ull << 30);
        EXPECT_EQ(info.DedicatedSystemMemory, 512u * 1024);
        EXPECT_EQ(info.SharedSystemMemory, 8ull << 30);
        EXPECT_EQ(log.Lines(), (std::vector<std::string> {
            "EnumerateUsingDXGI: Device Name: \\\\.\\DISPLAY1\n",
            "EnumerateUsingDXGI: Radeon \xE9\x41\n",
            "\tGetVideoMemoryViaDXGI\n\t\tDedicatedVideoMemory: 6144 MB (6442450944)\n\t\tDedicatedSystemMemory: 0 MB (524288)\n"
            "\t\tSharedSystemMemory: 8192 MB (8589934592)\n",
        }));
    }
    {
        adapters.hasOutput = false;
        Testing::LogRecorder log;
        const VideoMemoryInfo& info = QueryVideoMemory(&adapters);
        EXPECT_EQ(info.DedicatedVideoMemory + info.DedicatedSystemMemory + info.SharedSystemMemory, 0u);
        ASSERT_EQ(log.Lines().size(), 2u);   // the adapter and its sizes, no device name
        EXPECT_EQ(log.Lines()[0], "EnumerateUsingDXGI: Radeon \xE9\x41\n");
    }
    for (bool noFactory : { true, false }) {
        adapters.open = !noFactory;
        adapters.hasAdapter = noFactory;
        adapters.hasOutput = true;
        Testing::LogRecorder log;
        const VideoMemoryInfo& info = QueryVideoMemory(&adapters);
        EXPECT_EQ(info.DedicatedVideoMemory + info.DedicatedSystemMemory + info.SharedSystemMemory, 0u);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(VideoMemoryQuery, MobileFiguresQueryOnce)
{
    FakeAdapters adapters;
    adapters.adapter.dedicatedVideoMemory = 5ull << 30;
    adapters.adapter.dedicatedSystemMemory = 1ull << 20;
    adapters.adapter.sharedSystemMemory = 3ull << 30;
    SetVideoAdapterSource(&adapters);
    EXPECT_EQ(Mobile::GetTotalVideoMemory(), (8ull << 30) + (1ull << 20));
    EXPECT_EQ(Mobile::GetDedicatedVideoMemory(), (5ull << 30) + (1ull << 20));
    adapters.adapter.dedicatedVideoMemory = 0;
    EXPECT_EQ(Mobile::GetDedicatedVideoMemory(), (5ull << 30) + (1ull << 20));
    EXPECT_EQ(adapters.opened, 1);
    SetVideoAdapterSource(nullptr);
}

TEST(MobileAssets, LocationStringsAreExact)
{
    Testing::TempDir local;
    SetLocalFolderOverride(local.Path().string() + "/Data \xC3\xA9t\xC3\xA9");
    const std::string folder = local.Path().string() + "/Data \xC3\xA9t\xC3\xA9/";
    EXPECT_EQ(S(Mobile::GetResourcesArchivePath(nullptr)), "Assets/res.zip");
    EXPECT_EQ(S(Mobile::GetAssetsFolderPath(nullptr)), folder + "assets/");
    EXPECT_EQ(S(Mobile::GetDownloadsFolderPath(nullptr)), folder + "downloads/");
    EXPECT_EQ(S(Mobile::GetPackagedAssetPath(nullptr, "packages.json")), "Assets/packages.json");
    EXPECT_EQ(S(Mobile::GetPackagedAssetPath(nullptr, "")), "Assets/");
    SetLocalFolderOverride("");
}
