#include "engine/core/Clock.h"
#include "platform/linux/InternetAvailability.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/InternetOverride.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Kest;

namespace {

const char* const Ipv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
const char* const Ipv4Default = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* const Ipv4Subnet = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const char* const Ipv6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// The kernel's own "no route" entry for IPv6: on the loopback, rejecting.
const char* const Ipv6Unreachable = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
const char* const Ipv6Link = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                             "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n";

using Interfaces = std::vector<InternetAvailability::Interface>;

// A /proc of the test's own with the routing tables it writes, a list of
// interfaces of its own and a clock it moves; all restored afterwards.
class FakeMachine {
public:
    FakeMachine()
    {
        InternetAvailability::SetOverride(InternetAvailability::Override::Real);
        SetMonotonicClockOverride([this] { return m_now.load(); });
        InternetAvailability::SetProcRoot(m_proc.Path().string());
        InternetAvailability::SetInterfaceLister([this] { return m_interfaces; });
    }
    ~FakeMachine()
    {
        InternetAvailability::SetInterfaceLister(nullptr);
        InternetAvailability::SetProcRoot("");
        SetMonotonicClockOverride(nullptr);
    }

    // Null leaves a table out.
    void Routes(const char* ipv4, const char* ipv6)
    {
        std::filesystem::remove(m_proc / "net/route");
        std::filesystem::remove(m_proc / "net/ipv6_route");
        if (ipv4)
            m_proc.WriteFile("net/route", ipv4);
        if (ipv6)
            m_proc.WriteFile("net/ipv6_route", ipv6);
    }
    void SetInterfaces(Interfaces interfaces) { m_interfaces = std::move(interfaces); }
    void Advance(int64_t ms) { m_now += ms; }

private:
    Testing::TempDir m_proc;
    Interfaces m_interfaces;
    std::atomic<int64_t> m_now { 50000 };
};

const InternetAvailability::Interface Loopback { "lo", true, true };
const InternetAvailability::Interface WiredUp { "eth0", true, false };
const InternetAvailability::Interface WiredDown { "eth0", false, false };

}

TEST(InternetAvailability, AnswersFromTheRoutingTablesAndTheInterfaces)
{
    const std::string ipv4Default = std::string(Ipv4Header) + Ipv4Subnet + Ipv4Default;
    const std::string ipv4Local = std::string(Ipv4Header) + Ipv4Subnet;
    const std::string ipv4Down = std::string(Ipv4Header) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string ipv4Rejecting = std::string(Ipv4Header) + "*\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string ipv4Loopback = std::string(Ipv4Header) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string ipv6Default = std::string(Ipv6Link) + Ipv6Default + Ipv6Unreachable;
    const std::string ipv6Local = std::string(Ipv6Link) + Ipv6Unreachable;
    struct Case {
        const char* name;
        const char* ipv4;
        const char* ipv6;
        Interfaces interfaces;
        bool expected;
    };
    const Case cases[] = {
        { "IPv4 default route", ipv4Default.c_str(), ipv6Local.c_str(), { Loopback }, true },
        { "IPv6 default route", ipv4Local.c_str(), ipv6Default.c_str(), { Loopback }, true },
        { "only local routes", ipv4Local.c_str(), ipv6Local.c_str(), { Loopback, WiredDown }, false },
        { "a default route that is down", ipv4Down.c_str(), ipv6Local.c_str(), { Loopback }, false },
        { "a rejecting default route", ipv4Rejecting.c_str(), ipv6Local.c_str(), { Loopback }, false },
        { "a default route on the loopback", ipv4Loopback.c_str(), ipv6Local.c_str(), { Loopback }, false },
        { "no tables, a working interface", nullptr, nullptr, { Loopback, WiredUp }, true },
        { "no tables, the loopback only", nullptr, nullptr, { Loopback }, false },
        { "local routes, a working interface", ipv4Local.c_str(), ipv6Local.c_str(), { WiredUp }, true },
        { "nothing at all", nullptr, nullptr, {}, false },
    };
    FakeMachine machine;
    for (const Case& c : cases) {
        machine.Routes(c.ipv4, c.ipv6);
        machine.SetInterfaces(c.interfaces);
        EXPECT_EQ(InternetAvailability::Probe(), c.expected) << c.name;
        machine.Advance(1000);
        EXPECT_EQ(InternetAvailability::IsAvailable(), c.expected) << c.name;
    }
}

TEST(InternetAvailability, KeepsTheAnswerForASecond)
{
    FakeMachine machine;
    machine.Routes((std::string(Ipv4Header) + Ipv4Default).c_str(), "");
    EXPECT_TRUE(InternetAvailability::IsAvailable());
    machine.Routes((std::string(Ipv4Header) + Ipv4Subnet).c_str(), "");
    machine.Advance(999);
    EXPECT_TRUE(InternetAvailability::IsAvailable()) << "asked again within the second";
    machine.Advance(1);
    EXPECT_FALSE(InternetAvailability::IsAvailable());
    machine.Routes((std::string(Ipv4Header) + Ipv4Default).c_str(), "");
    machine.Advance(500);
    EXPECT_FALSE(InternetAvailability::IsAvailable());
    machine.Advance(500);
    EXPECT_TRUE(InternetAvailability::IsAvailable());
}

TEST(InternetAvailability, ObeysTheOverride)
{
    FakeMachine machine;
    machine.Routes((std::string(Ipv4Header) + Ipv4Default).c_str(), "");
    {
        Testing::InternetOverride off(false);
        EXPECT_EQ(InternetAvailability::GetOverride(), InternetAvailability::Override::Off);
        EXPECT_FALSE(InternetAvailability::IsAvailable());
        off.Set(true);
        machine.Routes(nullptr, nullptr);
        EXPECT_TRUE(InternetAvailability::IsAvailable());
    }
    // Real again: the machine (now without routes or interfaces) answers.
    EXPECT_EQ(InternetAvailability::GetOverride(), InternetAvailability::Override::Real);
    machine.Advance(1000);
    EXPECT_FALSE(InternetAvailability::IsAvailable());
}
