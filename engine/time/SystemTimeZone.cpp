#include "engine/time/SystemTimeZone.h"

#include <ctime>

namespace Kest {

int32_t SystemTimeZone::GetUtcOffset(int64_t unixSeconds) const
{
    const time_t when = static_cast<time_t>(unixSeconds);
    struct tm calendar {};
    if (!localtime_r(&when, &calendar))
        return 0;
    return static_cast<int32_t>(calendar.tm_gmtoff);
}

}
