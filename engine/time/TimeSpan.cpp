#include "engine/time/TimeSpan.h"

#include "engine/core/Saturate.h"
#include "engine/io/PlatformUtils.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

namespace Kest {

namespace {

// The number of one piece of a duration text: trimmed, read leniently, 0 when
// it is no number. A piece whose end lies before its start (a unit letter that
// comes before an earlier unit's, as in "1h2d") is empty.
float PieceNumber(const StringT<char>& text, int32_t begin, int32_t end)
{
    if (end <= begin)
        return 0.0f;
    return ParseFloat(text.Substring(begin, end - begin).Trim());
}

}

TimeSpan TimeSpan::FromSeconds(float seconds)
{
    return TimeSpan(SaturateToInt64(seconds * 1000.0f));
}

TimeSpan TimeSpan::FromMinutes(float minutes)
{
    return TimeSpan(SaturateToInt64(minutes * 60.0f * 1000.0f));
}

TimeSpan TimeSpan::FromHours(float hours)
{
    return TimeSpan(SaturateToInt64(hours * 60.0f * 60.0f * 1000.0f));
}

TimeSpan TimeSpan::FromDays(float days)
{
    return TimeSpan(SaturateToInt64(days * 24.0f * 60.0f * 60.0f * 1000.0f));
}

TimeSpan TimeSpan::Now()
{
    return TimeSpan(static_cast<int64_t>(static_cast<uint32_t>(GetMonotonicMs())));
}

const TimeSpan& TimeSpan::Default()
{
    static const TimeSpan zero;
    return zero;
}

StringT<char> TimeSpan::ToString() const
{
    const int32_t s = static_cast<int32_t>(m_milliseconds / 1000);
    const int32_t days = s / 86400;
    const int32_t hours = s / 3600 - days * 24;
    const int32_t minutes = s / 60 - (s / 3600) * 60;
    const int32_t seconds = s % 60;

    StringT<char> text;
    if (days > 0)
        text += StringFormat("%id ", days);
    if (hours > 0)
        text += StringFormat("%ih ", hours);
    if (minutes > 0)
        text += StringFormat("%im ", minutes);
    if (seconds > 0)
        text += StringFormat("%is ", seconds);
    return text;
}

bool TimeSpan::TryParse(const StringT<char>& text, TimeSpan& out)
{
    out = Default();
    bool unitSeen = false;
    int32_t next = 0; // where the next piece starts

    // Each unit letter is searched from the start of the whole text; its piece
    // runs from where the previous unit ended. Products are taken step by step
    // in single precision, as the factories do.
    const char letters[] = { 'd', 'h', 'm' };
    for (char letter : letters) {
        const int32_t at = text.Find(letter);
        if (at < 0)
            continue;
        unitSeen = true;
        const float number = PieceNumber(text, next, at);
        float ms = 0.0f;
        switch (letter) {
        case 'd': ms = number * 24.0f * 60.0f * 60.0f * 1000.0f; break;
        case 'h': ms = number * 60.0f * 60.0f * 1000.0f; break;
        default: ms = number * 60.0f * 1000.0f; break;
        }
        // Each piece saturates, so their sum must as well.
        out.m_milliseconds = AddSaturated(out.m_milliseconds, SaturateToInt64(ms));
        next = at + 1;
    }

    const int32_t secondsAt = text.Find('s');
    if (secondsAt >= 0) {
        const int64_t seconds = SaturateToInt64(PieceNumber(text, next, secondsAt) * 1000.0f);
        out.m_milliseconds = AddSaturated(out.m_milliseconds, seconds);
        return true;
    }
    if (!unitSeen)
        out.m_milliseconds = SaturateToInt64(PieceNumber(text, 0, text.size()) * 1000.0f);
    return true;
}

TimeSpan TimeSpan::Parse(const StringT<char>& text)
{
    TimeSpan span;
    if (!TryParse(text, span))
        return Default();
    return span;
}

}
