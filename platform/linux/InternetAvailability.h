#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kest {

// Whether the machine has a way to the internet: a default route in the
// kernel's IPv4 or IPv6 routing table (/proc/net/route, /proc/net/ipv6_route),
// or a network interface other than the loopback that is up and running.
//
// About a hundred call sites ask, some on every frame, so the answer is kept
// and the machine is asked again at most once a second (by the engine's
// monotonic clock). Safe to call from any thread.
class InternetAvailability {
public:
    enum class Override { Real, On, Off };

    // One network interface as the system lists it.
    struct Interface {
        std::string name;
        bool up { false };       // configured up and with a carrier
        bool loopback { false };
    };
    using InterfaceLister = std::function<std::vector<Interface>()>;

    static bool IsAvailable();

    // Tests force an answer (On, Off) or go back to asking the machine (Real).
    static void SetOverride(Override value);
    static Override GetOverride();
    // Tests read the routing tables below another folder in place of /proc
    // (an empty text restores it) and list interfaces their own way (an empty
    // function restores the system's list). Both drop the kept answer.
    static void SetProcRoot(const std::string& root);
    static void SetInterfaceLister(InterfaceLister lister);

    // Asks the machine now, bypassing the kept answer and the override.
    static bool Probe();
    // Whether a routing table's text (the IPv4 or the IPv6 form) holds a
    // default route that is up.
    static bool HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table);
};

}
