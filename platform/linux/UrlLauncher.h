#pragma once

#include <functional>
#include <string>

namespace Kest {

// Opens an address in the player's browser, without waiting for it.
struct UrlLauncher {
    // An empty address does nothing; answers whether the opener accepted it.
    static bool Launch(const std::string& address);
    // Replaces the system's opener (tests); an empty function restores it.
    static void SetOpener(std::function<bool(const std::string&)> opener);
};

}
