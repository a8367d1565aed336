#include "platform/linux/UrlLauncher.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Kest {

namespace {

std::mutex g_mutex;
std::function<bool(const std::string&)> g_opener;

bool StartsWithScheme(std::string_view address, std::string_view scheme)
{
    if (address.size() <= scheme.size() || address[scheme.size()] != ':')
        return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i])
            return false;
    }
    return true;
}

// "//" then an authority whose host part is not empty.
bool HasHost(std::string_view rest)
{
    if (rest.substr(0, 2) != "//")
        return false;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return close != std::string_view::npos && close > 1;
    }
    return !authority.substr(0, authority.find(':')).empty();
}

// xdg-open with the address as its only argument. The child is reaped on a
// thread of its own, so that the caller never waits for the browser.
bool OpenWithSystem(const std::string& address)
{
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log("[UrlLauncher]: Can't start xdg-open (%s).\n", std::strerror(error));
        return false;
    }
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}

bool UrlLauncher::IsAllowed(std::string_view address)
{
    if (address.find('\0') != std::string_view::npos)
        return false;
    if (StartsWithScheme(address, "http"))
        return HasHost(address.substr(5));
    if (StartsWithScheme(address, "https"))
        return HasHost(address.substr(6));
    if (StartsWithScheme(address, "mailto"))
        return address.size() > 7;
    return false;
}

UrlLauncher::Result UrlLauncher::Launch(const std::string& address)
{
    if (address.empty())
        return Result::Refused;
    if (!IsAllowed(address)) {
        // The address itself stays out of the line: it is outside input.
        Log("[UrlLauncher]: Refused an address that is not an absolute http, https or mailto URL.\n");
        return Result::Refused;
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        opener = g_opener;
    }
    const bool opened = opener ? opener(address) : OpenWithSystem(address);
    return opened ? Result::Opened : Result::Failed;
}

void UrlLauncher::SetOpener(std::function<bool(const std::string&)> opener)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_opener = std::move(opener);
}

}
