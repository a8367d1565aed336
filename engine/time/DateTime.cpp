#include "engine/time/DateTime.h"

namespace Kest {

namespace {

// Division rounding toward minus infinity, so that instants before 1970 fall
// into the day, second and millisecond they belong to.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

}

int64_t DateTime::DaysFromCivil(int32_t year, int32_t month, int32_t day)
{
    // Counted in 400-year eras that start on 1 March, so the leap day ends each year.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DateTime DateTime::FromUnixMs(int64_t unixMs)
{
    const int64_t days = FloorDiv(unixMs, 86400000);
    const int64_t msOfDay = unixMs - days * 86400000;

    const int64_t shifted = days + 719468;
    const int64_t era = FloorDiv(shifted, 146097);
    const int64_t dayOfEra = shifted - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;

    DateTime out;
    out.year = static_cast<int16_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    out.month = static_cast<uint8_t>(month);
    out.day = static_cast<uint8_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // 1970-01-01 was a Thursday.
    out.dayOfWeek = static_cast<uint8_t>(days - FloorDiv(days + 4, 7) * 7 + 4);
    out.hour = static_cast<uint8_t>(msOfDay / 3600000);
    out.minute = static_cast<uint8_t>(msOfDay / 60000 % 60);
    out.second = static_cast<uint8_t>(msOfDay / 1000 % 60);
    out.milliseconds = static_cast<int16_t>(msOfDay % 1000);
    return out;
}

}
