#include "platform/linux/UrlLauncher.h"

#include <SDL.h>

#include <mutex>

namespace Kest {

namespace {

std::mutex g_mutex;
std::function<bool(const std::string&)> g_opener;

}

bool UrlLauncher::Launch(const std::string& address)
{
    if (address.empty())
        return false;
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        opener = g_opener;
    }
    if (opener)
        return opener(address);
    return SDL_OpenURL(address.c_str()) == 0;
}

void UrlLauncher::SetOpener(std::function<bool(const std::string&)> opener)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_opener = std::move(opener);
}

}
