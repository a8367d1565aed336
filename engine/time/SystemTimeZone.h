#pragma once

#include "engine/time/TimeZone.h"

namespace Kest {

// The zone the C library reads from the system (TZ, /etc/localtime, tzdata).
// A change of TZ takes effect after tzset().
class SystemTimeZone : public TimeZone {
public:
    int32_t GetUtcOffset(int64_t unixSeconds) const override;
};

}
