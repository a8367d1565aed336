#include "engine/io/AppFiles.h"

#include "engine/io/Stream.h"

#include <mutex>

namespace Kest {

namespace {

// Readers copy the opener out under the lock and call it outside, so that an
// open never waits for another and the application may go meanwhile.
std::mutex g_openerMutex;
std::shared_ptr<const AppFileOpener> g_opener;

std::shared_ptr<const AppFileOpener> InstalledOpener()
{
    std::lock_guard lock(g_openerMutex);
    return g_opener;
}

}

void SetAppFileOpener(AppFileOpener opener)
{
    std::shared_ptr<const AppFileOpener> installed;
    if (opener)
        installed = std::make_shared<const AppFileOpener>(std::move(opener));
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(installed);
}

void ClearAppFileOpener()
{
    SetAppFileOpener({});
}

bool HasAppFileOpener()
{
    return InstalledOpener() != nullptr;
}

std::unique_ptr<Stream> OpenAppFile(const StringT<char>& path)
{
    const std::shared_ptr<const AppFileOpener> opener = InstalledOpener();
    return opener ? (*opener)(path) : nullptr;
}

}
