#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Kest {

// Opens an address in the player's browser or mail program, without waiting
// for it. Addresses come from server data, scripts and launch links, so only
// absolute http, https and mailto URLs are handed on; anything else (file:,
// javascript:, a relative path, a text that only starts like a URL) is refused
// and the caller is told.
//
// The system opener is xdg-open, found on PATH and given the address as its one
// argument: no shell ever reads the address.
struct UrlLauncher {
    enum class Result {
        Opened,   // handed to the opener
        Refused,  // empty, or not an absolute http, https or mailto URL
        Failed,   // allowed, but the opener could not be started
    };

    static Result Launch(const std::string& address);
    // Whether Launch would hand the address on: "http:" or "https:" with "//"
    // and a host, or "mailto:" with something after it (schemes compared
    // without case), and no NUL byte, which could not travel in an argument.
    static bool IsAllowed(std::string_view address);
    // Replaces the system opener (tests); an empty function restores it. The
    // filter applies to every opener.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}
