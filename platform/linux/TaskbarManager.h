#pragma once

#include <functional>

namespace Kest {

// Pinning the application to the system's taskbar. The answers of the two
// requests arrive later, on the main thread.
class TaskbarManager {
public:
    virtual ~TaskbarManager() = default;

    virtual bool IsPinningAllowed() = 0;
    virtual void IsCurrentAppPinned(std::function<void(bool pinned)> done) = 0;
    // Asks the player through the system; done gets whether the application
    // is pinned afterwards.
    virtual void RequestPinCurrentApp(std::function<void(bool pinned)> done) = 0;
};

}
