#include "platform/linux/DeviceInformation.h"

#include "engine/text/CharUtils.h"
#include "engine/text/Md5.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace Kest {

namespace {

std::mutex g_rootMutex;
std::string g_root = "/";

// The program's own key for machine-specific identifiers: it makes them differ
// from every other program's, as systemd asks of users of the machine id.
// It guards no secret.
constexpr uint8_t AppKey[16] = { 0x5b, 0x1e, 0x93, 0x0c, 0x7a, 0xd2, 0x46, 0x81,
                                 0xe4, 0x2f, 0x6d, 0xb9, 0x10, 0x37, 0xc8, 0x55 };

std::string PathOf(const char* relative)
{
    std::string root = DeviceInformation::GetRootFolder();
    if (root.empty() || root.back() != '/')
        root += '/';
    return root + relative;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string FirstLine(const std::string& text)
{
    const size_t end = text.find('\n');
    std::string line = text.substr(0, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

// "<name>: <number> kB" of a procfs table, in bytes; 0 when missing.
uint64_t ReadKilobytesEntry(const std::string& text, const char* name)
{
    const std::string key = std::string(name) + ":";
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, key.size(), key) == 0)
            return std::strtoull(line.c_str() + key.size(), nullptr, 10) * 1024u;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return 0;
}

// The unified control group's memory.max for this process; none when it has
// no limit ("max") or none can be read.
std::optional<uint64_t> ReadCgroupLimit()
{
    std::string groups;
    if (!ReadFile(PathOf("proc/self/cgroup"), groups))
        return std::nullopt;
    std::istringstream lines(groups);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, 3, "0::") != 0)
            continue;
        std::string path = line.substr(3);
        // Walk up: a limit set on a parent binds the child as well.
        std::optional<uint64_t> lowest;
        for (;;) {
            std::string value;
            std::string file = PathOf("sys/fs/cgroup") + (path == "/" ? "" : path) + "/memory.max";
            if (ReadFile(file, value)) {
                value = FirstLine(value);
                if (!value.empty() && std::isdigit(static_cast<unsigned char>(value[0]))) {
                    const uint64_t limit = std::strtoull(value.c_str(), nullptr, 10);
                    if (!lowest || limit < *lowest)
                        lowest = limit;
                }
            }
            if (path.empty() || path == "/")
                break;
            const size_t slash = path.rfind('/');
            path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
        }
        return lowest;
    }
    return std::nullopt;
}

std::optional<std::array<uint8_t, 16>> ParseMachineId(const std::string& text)
{
    const std::string line = FirstLine(text);
    if (line.size() != 32)
        return std::nullopt;
    std::array<uint8_t, 16> id {};
    bool allZero = true;
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexDigit(line[2 * i]);
        const int low = HexDigit(line[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        id[i] = static_cast<uint8_t>(high * 16 + low);
        allZero = allZero && id[i] == 0;
    }
    if (allZero)
        return std::nullopt;
    return id;
}

}

void DeviceInformation::SetRootFolder(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = root.empty() ? "/" : root;
}

std::string DeviceInformation::GetRootFolder()
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_root;
}

std::string DeviceInformation::GetSystemManufacturer()
{
    std::string text;
    return ReadFile(PathOf("sys/class/dmi/id/sys_vendor"), text) ? FirstLine(text) : std::string();
}

std::string DeviceInformation::GetSystemProductName()
{
    std::string text;
    return ReadFile(PathOf("sys/class/dmi/id/product_name"), text) ? FirstLine(text) : std::string();
}

std::optional<uint64_t> DeviceInformation::PackKernelRelease(const std::string& release)
{
    if (release.empty() || !std::isdigit(static_cast<unsigned char>(release[0])))
        return std::nullopt;
    uint64_t fields[4] = {};
    size_t field = 0;
    size_t i = 0;
    while (field < 4 && i < release.size()) {
        if (!std::isdigit(static_cast<unsigned char>(release[i]))) {
            ++i;
            continue;
        }
        uint64_t value = 0;
        for (; i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])); ++i) {
            if (value < 65535)
                value = value * 10 + static_cast<uint64_t>(release[i] - '0');
        }
        fields[field++] = value > 65535 ? 65535 : value;
    }
    return (fields[0] << 48) | (fields[1] << 32) | (fields[2] << 16) | fields[3];
}

std::string DeviceInformation::GetPackedOsVersionText()
{
    std::string text;
    if (!ReadFile(PathOf("proc/sys/kernel/osrelease"), text))
        return std::string();
    const std::optional<uint64_t> packed = PackKernelRelease(FirstLine(text));
    // The packed value is a signed 64-bit number in text, as the parser reads it;
    // a major version above 32767 cannot be one.
    if (!packed || *packed > static_cast<uint64_t>(INT64_MAX))
        return std::string();
    return std::to_string(*packed);
}

std::string DeviceInformation::LocaleNameFromSettings(const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* setting = nullptr;
    for (const char* candidate : { lcAll, lcMessages, lang }) {
        if (candidate && *candidate) {
            setting = candidate;
            break;
        }
    }
    if (!setting)
        return std::string();
    std::string name(setting);
    // language[_territory][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX" || name.empty())
        return std::string();
    const size_t underscore = name.find('_');
    std::string language = name.substr(0, underscore);
    for (char c : language)
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return std::string();
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language.empty())
        return std::string();
    if (underscore == std::string::npos)
        return language;
    std::string territory = name.substr(underscore + 1);
    for (char c : territory)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return language;
    for (char& c : territory)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return territory.empty() ? language : language + "-" + territory;
}

std::string DeviceInformation::GetLocaleName()
{
    return LocaleNameFromSettings(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

DeviceInformation::MemoryFigures DeviceInformation::GetMemoryFigures()
{
    MemoryFigures figures;
    std::string text;
    if (ReadFile(PathOf("proc/meminfo"), text)) {
        figures.total = ReadKilobytesEntry(text, "MemTotal");
        figures.available = ReadKilobytesEntry(text, "MemAvailable");
    }
    if (ReadFile(PathOf("proc/self/status"), text))
        figures.usage = ReadKilobytesEntry(text, "VmRSS");
    figures.limit = figures.total;
    if (const std::optional<uint64_t> cgroup = ReadCgroupLimit(); cgroup && (figures.limit == 0 || *cgroup < figures.limit))
        figures.limit = *cgroup;
    return figures;
}

std::optional<std::array<uint8_t, 16>> DeviceInformation::ReadMachineId()
{
    for (const char* file : { "etc/machine-id", "var/lib/dbus/machine-id" }) {
        std::string text;
        if (ReadFile(PathOf(file), text))
            if (auto id = ParseMachineId(text))
                return id;
    }
    return std::nullopt;
}

std::optional<std::array<uint8_t, 16>> DeviceInformation::GetAppSpecificId(const std::string& purpose)
{
    std::optional<std::array<uint8_t, 16>> machine = ReadMachineId();
    if (!machine)
        return std::nullopt;
    // HMAC (RFC 2104) over the purpose and the id, keyed by the program's key.
    uint8_t inner[64];
    uint8_t outer[64];
    for (size_t i = 0; i < 64; ++i) {
        const uint8_t k = i < sizeof(AppKey) ? AppKey[i] : 0;
        inner[i] = static_cast<uint8_t>(k ^ 0x36);
        outer[i] = static_cast<uint8_t>(k ^ 0x5c);
    }
    std::array<uint8_t, 16> digest {};
    Md5 md5;
    md5.Update(inner, sizeof(inner));
    md5.Update(purpose.data(), purpose.size());
    md5.Update(machine->data(), machine->size());
    md5.Finish(digest.data());
    machine->fill(0);
    md5.Reset();
    md5.Update(outer, sizeof(outer));
    md5.Update(digest.data(), digest.size());
    md5.Finish(digest.data());
    return digest;
}

bool DeviceInformation::IsMobileBroadbandInterface(const std::string& name)
{
    if (name.compare(0, 4, "wwan") == 0)
        return true;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    std::string uevent;
    if (!ReadFile(PathOf("sys/class/net/") + name + "/uevent", uevent))
        return false;
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line))
        if (FirstLine(line) == "DEVTYPE=wwan")
            return true;
    return false;
}

std::string DeviceInformation::DefaultRouteInterface()
{
    std::string table;
    if (ReadFile(PathOf("proc/net/route"), table)) {
        std::istringstream lines(table);
        std::string line;
        std::getline(lines, line);  // header
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string name, destination, gateway, flags, refCount, use, metric, mask;
            if (!(fields >> name >> destination >> gateway >> flags >> refCount >> use >> metric >> mask))
                continue;
            const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
            if (destination == "00000000" && mask == "00000000" && (flagBits & 1u) && name != "lo")
                return name;
        }
    }
    if (ReadFile(PathOf("proc/net/ipv6_route"), table)) {
        std::istringstream lines(table);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, name;
            if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >> name))
                continue;
            const unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
            if (destination == std::string(32, '0') && prefix == "00" && (flagBits & 1u) && name != "lo")
                return name;
        }
    }
    return std::string();
}

}
