// Time texts of data files ("1h30m", "2d 3h", "45s") and the time texts the
// game writes for any number of seconds.
#include "engine/locale/TimeTexts.h"
#include "engine/text/Encoding.h"
#include "engine/text/ValueParsing.h"
#include "engine/time/TimeSpan.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    const StringT<char> text(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    TimeSpan span;
    TimeSpan::TryParse(text, span);
    span.ToString();
    ParseDurationSeconds(text);
    ParseDurationSecondsW(WidenAscii(text));
    uint32_t seconds = 0;
    std::memcpy(&seconds, data, size < sizeof(seconds) ? size : sizeof(seconds));
    FormatHMS(seconds);
    FormatTimeByPattern(Utf8ToWide(text), seconds);
    SplitDuration(seconds);
    return 0;
}
