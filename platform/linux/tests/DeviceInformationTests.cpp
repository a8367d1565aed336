#include "platform/linux/DeviceInformation.h"
#include "platform/linux/VideoAdapter.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Kest;

namespace {

// A fake machine: the files the readers look at, below a temporary root.
class FakeMachine {
public:
    FakeMachine() { DeviceInformation::SetRootFolder(m_root.Path().string()); }
    ~FakeMachine() { DeviceInformation::SetRootFolder(""); }

    void Write(const std::string& relative, const std::string& text) { m_root.WriteFile(relative, text); }
    std::string Path(const std::string& relative) const { return m_root / relative; }

private:
    Testing::TempDir m_root;
};

}

TEST(DeviceInformation, KernelReleasePacksIntoFourFields)
{
    struct Case { const char* release; bool valid; uint64_t major, minor, build, revision; };
    const Case cases[] = {
        { "6.1.0-18-amd64", true, 6, 1, 0, 18 },
        { "5.15.0", true, 5, 15, 0, 0 },
        { "10.0.15063.1155", true, 10, 0, 15063, 1155 },
        { "6.8.0-1009-azure", true, 6, 8, 0, 1009 },
        { "4.19.999999-x", true, 4, 19, 65535, 0 },   // capped at 16 bits
        { "", false, 0, 0, 0, 0 },
        { "linux-6.1", false, 0, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        const auto packed = DeviceInformation::PackKernelRelease(c.release);
        ASSERT_EQ(packed.has_value(), c.valid) << c.release;
        if (packed)
            EXPECT_EQ(*packed, (c.major << 48) | (c.minor << 32) | (c.build << 16) | c.revision) << c.release;
    }
}

TEST(DeviceInformation, LocaleFromTheFirstSetVariable)
{
    struct Case { const char* all; const char* messages; const char* lang; const char* expected; };
    const Case cases[] = {
        { nullptr, nullptr, "de_DE.UTF-8", "de-DE" },
        { "", "pt_br.utf8@variant", "de_DE.UTF-8", "pt-BR" },
        { "fr_CA", "pt_BR", "de_DE", "fr-CA" },
        { nullptr, nullptr, "es", "es" },
        { nullptr, nullptr, "C.UTF-8", "" },
        { nullptr, nullptr, "POSIX", "" },
        { nullptr, nullptr, nullptr, "" },
        { nullptr, nullptr, "C", "" },
        { nullptr, nullptr, "../../x", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceInformation::LocaleNameFromSettings(c.all, c.messages, c.lang), c.expected)
            << (c.lang ? c.lang : "(null)");
}

TEST(DeviceInformation, ReadsTheFakeTree)
{
    FakeMachine machine;
    machine.Write("sys/class/dmi/id/sys_vendor", "Framework\n");
    machine.Write("sys/class/dmi/id/product_name", "Laptop 13\n");
    machine.Write("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    machine.Write("proc/meminfo", "MemTotal:       16000000 kB\nMemFree:         1000 kB\nMemAvailable:    8000000 kB\n");
    machine.Write("proc/self/status", "Name:\tgame\nVmRSS:\t  204800 kB\nThreads:\t9\n");
    machine.Write("proc/self/cgroup", "0::/user.slice/app.scope\n");
    machine.Write("sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n");
    machine.Write("sys/fs/cgroup/user.slice/memory.max", "4294967296\n");

    EXPECT_EQ(DeviceInformation::GetSystemManufacturer(), "Framework");
    EXPECT_EQ(DeviceInformation::GetSystemProductName(), "Laptop 13");
    EXPECT_EQ(DeviceInformation::GetPackedOsVersionText(), std::to_string((6ull << 48) | (1ull << 32) | 18ull));
    const auto memory = DeviceInformation::GetMemoryFigures();
    EXPECT_EQ(memory.total, 16000000ull * 1024);
    EXPECT_EQ(memory.available, 8000000ull * 1024);
    EXPECT_EQ(memory.usage, 204800ull * 1024);
    EXPECT_EQ(memory.limit, 4294967296ull);   // the parent group's limit binds
}

TEST(DeviceInformation, MissingFilesReadAsNothing)
{
    FakeMachine machine;
    EXPECT_EQ(DeviceInformation::GetSystemManufacturer(), "");
    EXPECT_EQ(DeviceInformation::GetPackedOsVersionText(), "");
    EXPECT_EQ(DeviceInformation::GetMemoryFigures().limit, 0u);
    EXPECT_FALSE(DeviceInformation::ReadMachineId().has_value());
    EXPECT_FALSE(DeviceInformation::GetAppSpecificId("device-guid").has_value());
    EXPECT_EQ(DeviceInformation::DefaultRouteInterface(), "");
}

TEST(DeviceInformation, AppSpecificIdsHideTheMachineId)
{
    FakeMachine machine;
    machine.Write("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
    const auto guid = DeviceInformation::GetAppSpecificId("device-guid");
    const auto publisher = DeviceInformation::GetAppSpecificId("publisher-id");
    ASSERT_TRUE(guid && publisher);
    EXPECT_NE(*guid, *publisher);
    EXPECT_EQ(DeviceInformation::GetAppSpecificId("device-guid"), guid);   // stable
    const auto raw = DeviceInformation::ReadMachineId();
    ASSERT_TRUE(raw);
    EXPECT_NE(*guid, *raw);

    machine.Write("etc/machine-id", "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(DeviceInformation::GetAppSpecificId("device-guid"), guid);   // per machine

    for (const char* bad : { "", "uninitialized\n", "00000000000000000000000000000000\n", "0123456789abcdef0123456789abcdeg\n" }) {
        machine.Write("etc/machine-id", bad);
        EXPECT_FALSE(DeviceInformation::ReadMachineId().has_value()) << bad;
    }
    machine.Write("var/lib/dbus/machine-id", "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(DeviceInformation::GetAppSpecificId("device-guid"), guid);   // the D-Bus copy serves too
}

TEST(DeviceInformation, DefaultRouteAndMobileBroadband)
{
    FakeMachine machine;
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    machine.Write("proc/net/route", header
        + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        + "wwan0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_EQ(DeviceInformation::DefaultRouteInterface(), "wwan0");
    EXPECT_TRUE(DeviceInformation::IsMobileBroadbandInterface("wwan0"));

    machine.Write("proc/net/route", header + "enp3s0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_EQ(DeviceInformation::DefaultRouteInterface(), "enp3s0");
    EXPECT_FALSE(DeviceInformation::IsMobileBroadbandInterface("enp3s0"));
    machine.Write("sys/class/net/enp3s0/uevent", "INTERFACE=enp3s0\nIFINDEX=2\n");
    EXPECT_FALSE(DeviceInformation::IsMobileBroadbandInterface("enp3s0"));
    machine.Write("sys/class/net/mbim0/uevent", "DEVTYPE=wwan\nINTERFACE=mbim0\n");
    EXPECT_TRUE(DeviceInformation::IsMobileBroadbandInterface("mbim0"));

    // A route that is down does not count; IPv6 serves when IPv4 has none.
    machine.Write("proc/net/route", header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n");
    machine.Write("proc/net/ipv6_route",
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlp2s0\n");
    EXPECT_EQ(DeviceInformation::DefaultRouteInterface(), "wlp2s0");
}

TEST(DrmVideoAdapterSource, ReadsSizesAndConnectedOutputs)
{
    Testing::TempDir sys;
    sys.WriteFile("class/drm/card0/device/uevent", "DRIVER=amdgpu\nPCI_ID=1002:73BF\n");
    sys.WriteFile("class/drm/card0/device/mem_info_vram_total", "17163091968\n");   // 16 GiB: past 32 bits
    sys.WriteFile("class/drm/card0/device/mem_info_gtt_total", "8589934592\n");
    sys.WriteFile("class/drm/card0-HDMI-A-1/status", "disconnected\n");
    sys.WriteFile("class/drm/card0-DP-2/status", "connected\n");

    DrmVideoAdapterSource source(sys.Path().string());
    ASSERT_TRUE(source.Open());
    ASSERT_TRUE(source.HasAdapter(0));
    EXPECT_FALSE(source.HasAdapter(1));
    VideoAdapterSource::AdapterDescription adapter;
    ASSERT_TRUE(source.DescribeAdapter(0, adapter));
    EXPECT_EQ(adapter.description, u"amdgpu");
    EXPECT_EQ(adapter.dedicatedVideoMemory, 17163091968ull);
    EXPECT_EQ(adapter.dedicatedSystemMemory, 0u);
    EXPECT_EQ(adapter.sharedSystemMemory, 8589934592ull);
    ASSERT_TRUE(source.HasOutput(0, 0));
    EXPECT_FALSE(source.HasOutput(0, 1));
    VideoAdapterSource::OutputDescription output;
    ASSERT_TRUE(source.DescribeOutput(0, 0, output));
    EXPECT_EQ(output.deviceName, u"DP-2");

    Testing::TempDir empty;
    DrmVideoAdapterSource none(empty.Path().string());
    EXPECT_FALSE(none.Open());
}
