#include "platform/linux/InternetAvailability.h"

#include "engine/core/Clock.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sstream>

namespace Kest {

namespace {

constexpr int64_t RefreshMs = 1000;
constexpr int64_t Never = INT64_MIN;

// Route flags of the kernel's tables.
constexpr unsigned long RouteUp = 0x0001;
constexpr unsigned long RouteReject = 0x0200;

struct ProbeState {
    std::atomic<int> override { static_cast<int>(InternetAvailability::Override::Real) };
    // When the kept answer was found, or Never; written after the answer.
    std::atomic<int64_t> probedAt { Never };
    std::atomic<bool> answer { false };
    // Serialises the probes and guards the two test replacements.
    std::mutex mutex;
    std::string procRoot;
    InternetAvailability::InterfaceLister lister;
};

ProbeState& State()
{
    static ProbeState state;
    return state;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

bool ParseHex(const std::string& text, unsigned long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 16);
    return end && *end == '\0';
}

bool IsAllZero(const std::string& hex)
{
    return !hex.empty() && hex.find_first_not_of('0') == std::string::npos;
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ..." after a header line.
bool HasIpv4DefaultRoute(const std::string& table)
{
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
            continue;
        unsigned long bits = 0;
        if (IsAllZero(destination) && IsAllZero(mask) && ParseHex(flags, bits) && (bits & RouteUp)
            && !(bits & RouteReject) && iface != "lo")
            return true;
    }
    return false;
}

// "destination prefix source prefix next-hop metric refcount use flags device", no header.
bool HasIpv6DefaultRoute(const std::string& table)
{
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, device;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags
              >> device))
            continue;
        unsigned long bits = 0;
        if (IsAllZero(destination) && IsAllZero(prefix) && ParseHex(flags, bits) && (bits & RouteUp)
            && !(bits & RouteReject) && device != "lo")
            return true;
    }
    return false;
}

std::vector<InternetAvailability::Interface> SystemInterfaces()
{
    std::vector<InternetAvailability::Interface> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        const unsigned flags = entry->ifa_flags;
        found.push_back({ entry->ifa_name, (flags & IFF_UP) && (flags & IFF_RUNNING), (flags & IFF_LOOPBACK) != 0 });
    }
    ::freeifaddrs(list);
    return found;
}

void ForgetAnswer(ProbeState& state)
{
    state.probedAt.store(Never, std::memory_order_release);
}

// Called with the state's mutex held.
bool ProbeMachine(const ProbeState& state)
{
    const std::string root = state.procRoot.empty() ? std::string("/proc") : state.procRoot;
    std::string ipv4;
    std::string ipv6;
    ReadFile(root + "/net/route", ipv4);
    ReadFile(root + "/net/ipv6_route", ipv6);
    if (InternetAvailability::HasDefaultRoute(ipv4, ipv6))
        return true;
    // Routing that lives outside the main table (policy routing, some VPNs)
    // shows no default route there; a working interface still counts.
    for (const InternetAvailability::Interface& candidate : state.lister ? state.lister() : SystemInterfaces()) {
        if (candidate.up && !candidate.loopback)
            return true;
    }
    return false;
}

}

bool InternetAvailability::HasDefaultRoute(const std::string& ipv4Table, const std::string& ipv6Table)
{
    return HasIpv4DefaultRoute(ipv4Table) || HasIpv6DefaultRoute(ipv6Table);
}

bool InternetAvailability::Probe()
{
    ProbeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return ProbeMachine(state);
}

bool InternetAvailability::IsAvailable()
{
    ProbeState& state = State();
    switch (static_cast<Override>(state.override.load(std::memory_order_relaxed))) {
    case Override::On:
        return true;
    case Override::Off:
        return false;
    case Override::Real:
        break;
    }
    const int64_t now = GetMonotonicMs();
    int64_t probedAt = state.probedAt.load(std::memory_order_acquire);
    // A clock that went back (a test's clock replaced) counts as stale too.
    if (probedAt != Never && now >= probedAt && now - probedAt < RefreshMs)
        return state.answer.load(std::memory_order_relaxed);
    std::lock_guard<std::mutex> probing(state.mutex);
    probedAt = state.probedAt.load(std::memory_order_acquire);
    if (probedAt != Never && now >= probedAt && now - probedAt < RefreshMs)
        return state.answer.load(std::memory_order_relaxed);
    const bool available = ProbeMachine(state);
    state.answer.store(available, std::memory_order_relaxed);
    state.probedAt.store(now, std::memory_order_release);
    return available;
}

void InternetAvailability::SetOverride(Override value)
{
    State().override.store(static_cast<int>(value), std::memory_order_relaxed);
}

InternetAvailability::Override InternetAvailability::GetOverride()
{
    return static_cast<Override>(State().override.load(std::memory_order_relaxed));
}

void InternetAvailability::SetProcRoot(const std::string& root)
{
    ProbeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.procRoot = root;
    ForgetAnswer(state);
}

void InternetAvailability::SetInterfaceLister(InterfaceLister lister)
{
    ProbeState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.lister = std::move(lister);
    ForgetAnswer(state);
}

}
