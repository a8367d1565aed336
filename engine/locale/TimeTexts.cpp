#include "engine/locale/TimeTexts.h"

#include "engine/text/Format.h"
#include "engine/locale/Localization.h"
#include "engine/text/NumberText.h"

namespace Kest {

namespace {

constexpr uint32_t SecondsPerDay = 86400;
constexpr uint32_t SecondsPerHour = 3600;

const char16_t* const DaysFallback = u"%id";
const char16_t* const DaysHoursFallback = u"%id %ih";
const char16_t* const HourFallback = u"%ih";

StringT<char16_t> FillTimer(const StringT<char16_t>& text, const DurationParts& parts)
{
    return text.ReplaceAll(u"<days>", IntToWString(parts.days))
        .ReplaceAll(u"<hours>", IntToWString(parts.hours))
        .ReplaceAll(u"<minutes>", IntToWString(parts.minutes))
        .ReplaceAll(u"<seconds>", IntToWString(parts.seconds));
}

// Localized formats can come from the server, so they pass the argument check
// before they see the numbers.
StringT<char16_t> FormatDays(int32_t days)
{
    return StringFormatW(LocalizeFormat(u"TimeFormat.Days", DaysFallback, "i").c_str(), days);
}

StringT<char16_t> FormatDaysAndHours(int32_t days, int32_t hours)
{
    return StringFormatW(LocalizeFormat(u"TimeFormat.DaysHours", DaysHoursFallback, "ii").c_str(), days, hours);
}

// A number followed directly by the localized unit, or nothing for 0.
StringT<char16_t> NumberWithUnit(int32_t value, const char* unitIdentifier)
{
    if (value == 0)
        return StringT<char16_t>();
    return IntToWString(value) + Localize(unitIdentifier);
}

StringT<char16_t> TwoDigits(int32_t value)
{
    return StringFormatW(u"%02i", value);
}

}

DurationParts SplitDuration(uint32_t seconds)
{
    DurationParts parts;
    parts.days = static_cast<int32_t>(seconds / SecondsPerDay);
    parts.hours = static_cast<int32_t>(seconds % SecondsPerDay / SecondsPerHour);
    parts.minutes = static_cast<int32_t>(seconds % SecondsPerHour / 60);
    parts.seconds = static_cast<int32_t>(seconds % 60);
    return parts;
}

StringT<char16_t> FormatTimerLargestUnit(uint32_t seconds)
{
    const DurationParts parts = SplitDuration(seconds);
    const char* identifier = parts.days > 0 ? "Timer.Day"
        : parts.hours > 0                   ? "Timer.Hour"
        : parts.minutes > 0                 ? "Timer.Minute"
                                            : "Timer.Second";
    return FillTimer(Localize(identifier), parts);
}

StringT<char16_t> FormatTimerCompact(uint32_t seconds)
{
    const DurationParts parts = SplitDuration(seconds);
    if (parts.days > 0)
        return FillTimer(Localize("Timer.Day"), parts);
    if (parts.hours > 0 || parts.minutes > 0)
        return FillTimer(Localize("Timer.Hour"), parts);
    return FillTimer(StringT<char16_t>(u"<minutes>:<seconds>"), parts);
}

StringT<char16_t> FormatHoursMinutes(uint32_t seconds)
{
    const uint32_t totalMinutes = seconds / 60 + (seconds % 60 != 0 ? 1 : 0);
    const StringT<char16_t> hours = IntToWString(static_cast<int32_t>(totalMinutes / 60));
    const StringT<char16_t> minutes = IntToWString(static_cast<int32_t>(totalMinutes % 60));
    if (totalMinutes > 60 && totalMinutes % 60 != 0)
        return Localize("Timer.Hour").ReplaceAll(u"<hours>", hours).ReplaceAll(u"<minutes>", minutes);
    if (totalMinutes >= 60)
        return Localize("Timer.Hours").ReplaceAll(u"<hours>", hours);
    return Localize("Timer.Minutes").ReplaceAll(u"<minutes>", minutes);
}

StringT<char16_t> FormatTimeSpan(uint32_t seconds, bool spaced, const StringT<char16_t>& separator)
{
    // The separator is placed as text, never made part of a format, so a "%"
    // in it is shown rather than read as a conversion.
    const StringT<char16_t> between = spaced ? u" " + separator + u" " : separator;
    const uint32_t hours = seconds / SecondsPerHour;
    const DurationParts parts = SplitDuration(seconds);
    if (hours > 0)
        return IntToWString(static_cast<int32_t>(hours)) + between + TwoDigits(parts.minutes) + between
            + TwoDigits(parts.seconds);
    if (parts.minutes > 0)
        return TwoDigits(parts.minutes) + between + TwoDigits(parts.seconds);
    return u"00" + between + TwoDigits(parts.seconds);
}

StringT<char16_t> FormatDaysHours(uint32_t seconds, const StringT<char16_t>& separator)
{
    const DurationParts parts = SplitDuration(seconds);
    if (parts.days == 0)
        return FormatTimeSpan(seconds, false, separator);
    if (seconds % SecondsPerDay < SecondsPerHour)
        return FormatDays(parts.days);
    return FormatDaysAndHours(parts.days, parts.hours);
}

StringT<char16_t> FormatDurationShort(uint32_t seconds)
{
    if (seconds >= SecondsPerDay)
        return FormatDaysHours(seconds, u":");
    if (seconds >= SecondsPerHour)
        return StringFormatW(LocalizeFormat(u"TimeFormat.Hour", HourFallback, "i").c_str(),
                             static_cast<int32_t>(seconds / SecondsPerHour));
    return FormatTimeSpan(seconds, false, u":");
}

StringT<char16_t> FormatCountdown(uint32_t seconds)
{
    const DurationParts parts = SplitDuration(seconds);
    if (parts.days > 0)
        return FormatDaysAndHours(parts.days, parts.hours);
    if (parts.hours > 0)
        return StringFormatW(u"%i:%02i:%02i", parts.hours, parts.minutes, parts.seconds);
    if (parts.minutes > 0)
        return StringFormatW(u"%02i:%02i", parts.minutes, parts.seconds);
    return StringFormatW(u"00:%02i", parts.seconds);
}

StringT<char> FormatHMS(uint32_t seconds)
{
    const int32_t hours = static_cast<int32_t>(seconds / SecondsPerHour);
    const DurationParts parts = SplitDuration(seconds);
    if (hours > 0)
        return StringFormat("%ih %im %is", hours, parts.minutes, parts.seconds);
    if (parts.minutes > 0)
        return StringFormat("%im %is", parts.minutes, parts.seconds);
    if (parts.seconds > 0)
        return StringFormat("%i", parts.seconds);
    return StringT<char>();
}

StringT<char16_t> FormatTimeByPattern(const StringT<char16_t>& pattern, uint32_t seconds)
{
    const DurationParts parts = SplitDuration(seconds);
    // Case matters: the upper-case codes are used up before the lower-case
    // ones are looked for.
    StringT<char16_t> text = pattern.ReplaceAll(u"DD", IntToWString(parts.days))
                                 .ReplaceAll(u"HH", IntToWString(parts.hours))
                                 .ReplaceAll(u"MM", IntToWString(parts.minutes))
                                 .ReplaceAll(u"SS", IntToWString(parts.seconds));
    if (text.Contains(u"dd"))
        text = text.ReplaceAll(u"dd", NumberWithUnit(parts.days, "DialogSaveRestore.LastSaveUpdate.Day"));
    if (text.Contains(u"hh"))
        text = text.ReplaceAll(u"hh", NumberWithUnit(parts.hours, "DialogSaveRestore.LastSaveUpdate.Hour"));
    if (text.Contains(u"mm"))
        text = text.ReplaceAll(u"mm", NumberWithUnit(parts.minutes, "DialogSaveRestore.LastSaveUpdate.Minute"));
    const StringT<char16_t> bareSeconds = parts.seconds != 0 ? IntToWString(parts.seconds) : StringT<char16_t>();
    return text.ReplaceAll(u"ss", bareSeconds).Trim();
}

StringT<char16_t> FormatElapsedSince(uint32_t seconds)
{
    struct Unit {
        int32_t value;
        const char* identifier;
    };
    // Largest first; the first non-zero one and the one after it are shown.
    const Unit units[] = {
        { static_cast<int32_t>(seconds / 31536000), "DialogSaveRestore.LastSaveUpdate.Year" },
        { static_cast<int32_t>(seconds / 2678400 % 12), "DialogSaveRestore.LastSaveUpdate.Month" },
        { static_cast<int32_t>(seconds / SecondsPerDay % 31), "DialogSaveRestore.LastSaveUpdate.Day" },
        { static_cast<int32_t>(seconds / SecondsPerHour % 24), "DialogSaveRestore.LastSaveUpdate.Hour" },
        { static_cast<int32_t>(seconds / 60 % 60), "DialogSaveRestore.LastSaveUpdate.Minute" },
    };
    constexpr int32_t unitCount = static_cast<int32_t>(sizeof(units) / sizeof(units[0]));
    StringT<char16_t> text(u" ");
    for (int32_t i = 0; i < unitCount; ++i) {
        if (units[i].value == 0)
            continue;
        text += IntToWString(units[i].value) + Localize(units[i].identifier);
        // Minutes are the last unit shown, so they have no second unit.
        if (i + 1 < unitCount && units[i + 1].value != 0)
            text += u" " + IntToWString(units[i + 1].value) + Localize(units[i + 1].identifier);
        break;
    }
    return text;
}

}
