#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kest {

// The system's register of background tasks that it runs on a timer while the
// application is not running.
class BackgroundTaskRegistry {
public:
    // The system's answers to a request for background work.
    enum class AccessStatus {
        Unspecified = 0,
        AllowedWithAlwaysOnRealTimeConnectivity = 1,
        AllowedMayUseActiveRealTimeConnectivity = 2,
        Denied = 3,
        AlwaysAllowed = 4,
        AllowedSubjectToSystemPolicy = 5,
        DeniedBySystemPolicy = 6,
        DeniedByUser = 7,
    };

    struct Registration {
        std::string id;
        std::string name;
        std::string entryPoint;
        int freshnessMinutes { 0 };
        bool oneShot { false };
    };

    virtual ~BackgroundTaskRegistry() = default;

    // The answer arrives later, on the main thread.
    virtual void RequestAccess(std::function<void(AccessStatus status)> done) = 0;
    virtual std::vector<Registration> GetAllTasks() = 0;
    virtual void Unregister(const std::string& id, bool cancelRunning) = 0;
    // Registers a task on a time trigger; answers the new registration's id.
    virtual std::string Register(const std::string& name, const std::string& entryPoint, int freshnessMinutes,
                                 bool oneShot) = 0;
};

}
