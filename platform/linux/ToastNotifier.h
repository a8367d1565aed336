#pragma once

#include "platform/linux/UniversalTime.h"

#include <cstdint>
#include <string>

namespace Kest {

// Local notifications that the system shows at a given time, also while the
// application is not running.
class ToastNotifier {
public:
    virtual ~ToastNotifier() = default;

    // Whether the player allows the application's notifications.
    virtual bool AreEnabled() = 0;
    virtual void AddToSchedule(const std::string& text, UniversalTime deliveryTime) = 0;
    virtual int32_t GetScheduledCount() = 0;
    virtual void RemoveFromSchedule(int32_t index) = 0;
    // Removes the notifications already shown.
    virtual void ClearHistory() = 0;
};

}
