// Localization files (text or binary JSON, read both ways), then the time and
// number texts that take their formats from the loaded table.
#include "engine/io/MemoryStream.h"
#include "engine/locale/Localization.h"
#include "engine/locale/NumberFormat.h"
#include "engine/locale/TimeTexts.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    Localization::Clear();
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        Localization::Load(&stream);
    }
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        Localization::LoadJson(&stream);
    }
    for (uint32_t seconds : { 0u, 59u, 3661u, 90061u, 4000000000u }) {
        FormatTimerLargestUnit(seconds);
        FormatTimerCompact(seconds);
        FormatHoursMinutes(seconds);
        FormatTimeSpan(seconds, true, StringT<char16_t>(u", "));
        FormatDaysHours(seconds, StringT<char16_t>(u" "));
        FormatDurationShort(seconds);
        FormatCountdown(seconds);
        FormatElapsedSince(seconds);
    }
    for (int64_t value : { int64_t { 0 }, int64_t { 1234567 }, INT64_MIN, INT64_MAX }) {
        FormatBigNumber(value, true);
        AbbreviateNumberUp(value);
        AbbreviateNumberDown(value);
    }
    Localization::Clear();
    return 0;
}
