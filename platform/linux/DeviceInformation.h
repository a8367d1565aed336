#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Kest {

// What the Linux system tells about the machine, read from procfs, sysfs, the
// environment and the systemd machine id. Every reading goes to the system
// again; nothing is kept. Tests point the readings at a fake tree (a folder
// holding proc/, sys/ and etc/ as the system has them).
class DeviceInformation {
public:
    // The root the system files are read below; "/" unless a test set
    // another (an empty text restores it).
    static void SetRootFolder(const std::string& root);
    static std::string GetRootFolder();

    // DMI text of the board's firmware (sys/class/dmi/id/<field>), without
    // its line end; empty when unreadable.
    static std::string GetSystemManufacturer();
    static std::string GetSystemProductName();

    // The kernel release (proc/sys/kernel/osrelease) packed as four 16-bit
    // fields, major in the top bits; see PackKernelRelease. Empty when the
    // release is unreadable or has no leading number.
    static std::string GetPackedOsVersionText();
    // "6.1.0-18-amd64" -> major 6, minor 1, build 0, revision 18: the first
    // four runs of digits, each capped at 65535, missing ones 0. None when the
    // text does not start with a digit.
    static std::optional<uint64_t> PackKernelRelease(const std::string& release);

    // The user's language for messages as "xx-YY" (or "xx"): the first of
    // LC_ALL, LC_MESSAGES and LANG that is set and not empty; empty for none,
    // "C" or "POSIX".
    static std::string GetLocaleName();
    static std::string LocaleNameFromSettings(const char* lcAll, const char* lcMessages, const char* lang);

    // Memory, in bytes. The limit is the machine's memory or the control
    // group's limit when lower; usage is the process's resident set.
    struct MemoryFigures {
        uint64_t available { 0 };   // MemAvailable of proc/meminfo
        uint64_t total { 0 };       // MemTotal
        uint64_t usage { 0 };       // VmRSS of proc/self/status
        uint64_t limit { 0 };       // min(total, cgroup memory.max)
    };
    static MemoryFigures GetMemoryFigures();

    // The systemd machine id (etc/machine-id, else var/lib/dbus/machine-id) as
    // 16 bytes; none when neither holds 32 hexadecimal digits. It never leaves
    // this class but through keyed hashes.
    static std::optional<std::array<uint8_t, 16>> ReadMachineId();
    // HMAC-MD5 of the machine id under the program's key and a purpose, so
    // the answers are stable per machine and program but tell nothing of the
    // id itself. None without a machine id.
    static std::optional<std::array<uint8_t, 16>> GetAppSpecificId(const std::string& purpose);

    // Whether the network interface is a mobile broadband one (a "wwan"
    // device type in its sysfs uevent, or a name starting with "wwan").
    static bool IsMobileBroadbandInterface(const std::string& name);
    // The interface of the first default route that is up (proc/net/route,
    // then proc/net/ipv6_route); empty when there is none.
    static std::string DefaultRouteInterface();
};

}
