#include "platform/linux/Clipboard.h"

#include "platform/linux/SdlClipboard.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<Clipboard*> g_installed { nullptr };

}

Clipboard& Clipboard::Current()
{
    if (Clipboard* installed = g_installed.load())
        return *installed;
    static SdlClipboard system;
    return system;
}

void Clipboard::Install(Clipboard* clipboard)
{
    g_installed.store(clipboard);
}

}
