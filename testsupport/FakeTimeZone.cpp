#include "testsupport/FakeTimeZone.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace Kest::Testing {

namespace {

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Big-endian fields of a zone file.
class ZoneBytes {
public:
    explicit ZoneBytes(const std::string& bytes) : m_bytes(bytes) {}

    bool Has(size_t count) const { return m_position + count <= m_bytes.size(); }
    void Skip(size_t count) { m_position += count; }
    size_t Position() const { return m_position; }
    const std::string& Bytes() const { return m_bytes; }

    int64_t Signed(size_t width)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value = (value << 8) | static_cast<uint8_t>(m_bytes[m_position + i]);
        m_position += width;
        if (width < 8 && (value >> (width * 8 - 1)) != 0)
            value |= ~uint64_t(0) << (width * 8);
        return static_cast<int64_t>(value);
    }
    uint32_t Count() { return static_cast<uint32_t>(Signed(4)); }
    uint8_t Byte() { return static_cast<uint8_t>(m_bytes[m_position++]); }

private:
    const std::string& m_bytes;
    size_t m_position { 0 };
};

struct Counts {
    uint32_t utLocal { 0 };
    uint32_t standardWall { 0 };
    uint32_t leaps { 0 };
    uint32_t times { 0 };
    uint32_t types { 0 };
    uint32_t chars { 0 };
};

bool ReadHeader(ZoneBytes& in, char& version, Counts& counts)
{
    if (!in.Has(44) || in.Bytes().compare(in.Position(), 4, "TZif") != 0)
        return false;
    in.Skip(4);
    version = static_cast<char>(in.Byte());
    in.Skip(15);
    counts.utLocal = in.Count();
    counts.standardWall = in.Count();
    counts.leaps = in.Count();
    counts.times = in.Count();
    counts.types = in.Count();
    counts.chars = in.Count();
    return counts.types > 0;
}

size_t BlockSize(const Counts& c, size_t timeWidth)
{
    return size_t(c.times) * timeWidth + c.times + size_t(c.types) * 6 + c.chars
        + size_t(c.leaps) * (timeWidth + 4) + c.standardWall + c.utLocal;
}

// [+-]hh[:mm[:ss]] from position; false when no digits start there.
bool ReadClock(const std::string& text, size_t& i, int32_t& seconds)
{
    int32_t sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        sign = text[i++] == '-' ? -1 : 1;
    int32_t parts[3] = { 0, 0, 0 };
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != ':')
                break;
            ++i;
        }
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            parts[part] = parts[part] * 10 + (text[i++] - '0');
    }
    seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
}

bool ReadName(const std::string& text, size_t& i)
{
    const size_t start = i;
    if (i < text.size() && text[i] == '<') {
        const size_t close = text.find('>', i);
        if (close == std::string::npos)
            return false;
        i = close + 1;
        return close > start + 1;
    }
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        ++i;
    return i - start >= 3;
}

bool ReadNumber(const std::string& text, size_t& i, int32_t& value)
{
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        value = value * 10 + (text[i++] - '0');
    return true;
}

}

std::unique_ptr<FakeTimeZone> FakeTimeZone::FixedOffset(int32_t secondsEast)
{
    std::unique_ptr<FakeTimeZone> zone(new FakeTimeZone);
    zone->m_typeOffsets.push_back(secondsEast);
    return zone;
}

std::unique_ptr<FakeTimeZone> FakeTimeZone::FromTzdata(const std::string& zoneName, const std::string& folder)
{
    const std::string path = !zoneName.empty() && zoneName[0] == '/' ? zoneName : folder + "/" + zoneName;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    ZoneBytes in(bytes);
    char version = 0;
    Counts counts;
    if (!ReadHeader(in, version, counts))
        return nullptr;
    size_t timeWidth = 4;
    if (version >= '2') {
        // The first block keeps 32-bit times for old readers; the second has them whole.
        const size_t skip = BlockSize(counts, 4);
        if (!in.Has(skip))
            return nullptr;
        in.Skip(skip);
        if (!ReadHeader(in, version, counts))
            return nullptr;
        timeWidth = 8;
    }
    if (!in.Has(BlockSize(counts, timeWidth)))
        return nullptr;

    std::unique_ptr<FakeTimeZone> zone(new FakeTimeZone);
    for (uint32_t i = 0; i < counts.times; ++i)
        zone->m_transitions.push_back(in.Signed(timeWidth));
    for (uint32_t i = 0; i < counts.times; ++i) {
        const uint8_t type = in.Byte();
        if (type >= counts.types)
            return nullptr;
        zone->m_transitionTypes.push_back(type);
    }
    for (uint32_t i = 0; i < counts.types; ++i) {
        zone->m_typeOffsets.push_back(static_cast<int32_t>(in.Signed(4)));
        in.Skip(2); // daylight flag and name index: only the offset matters here
    }
    in.Skip(counts.chars + size_t(counts.leaps) * (timeWidth + 4) + counts.standardWall + counts.utLocal);

    if (timeWidth == 8 && in.Has(1) && bytes[in.Position()] == '\n') {
        const size_t start = in.Position() + 1;
        const size_t end = bytes.find('\n', start);
        if (end != std::string::npos && end > start)
            zone->m_hasRule = ParseRule(bytes.substr(start, end - start), zone->m_rule);
    }
    return zone;
}

int32_t FakeTimeZone::GetUtcOffset(int64_t unixSeconds) const
{
    if (m_transitions.empty() || unixSeconds < m_transitions.front()) {
        // Before the first transition the first type holds, unless only a rule is known.
        if (m_transitions.empty() && m_hasRule)
            return OffsetByRule(unixSeconds);
        return m_typeOffsets.front();
    }
    if (unixSeconds >= m_transitions.back() && m_hasRule)
        return OffsetByRule(unixSeconds);
    const auto after = std::upper_bound(m_transitions.begin(), m_transitions.end(), unixSeconds);
    const size_t index = static_cast<size_t>(after - m_transitions.begin()) - 1;
    return m_typeOffsets[m_transitionTypes[index]];
}

bool FakeTimeZone::ParseRule(const std::string& text, Rule& out)
{
    out = Rule {};
    size_t i = 0;
    int32_t west = 0;
    if (!ReadName(text, i) || !ReadClock(text, i, west))
        return false;
    // POSIX offsets count west of Greenwich.
    out.standardOffset = -west;
    if (i == text.size())
        return true;
    if (!ReadName(text, i))
        return false;
    out.hasDaylight = true;
    out.daylightOffset = out.standardOffset + 3600;
    if (i < text.size() && text[i] != ',') {
        if (!ReadClock(text, i, west))
            return false;
        out.daylightOffset = -west;
    }
    Rule::Date* dates[2] = { &out.start, &out.end };
    for (Rule::Date* date : dates) {
        if (i >= text.size() || text[i++] != ',')
            return false;
        if (i < text.size() && text[i] == 'M') {
            ++i;
            date->kind = 'M';
            if (!ReadNumber(text, i, date->month) || i >= text.size() || text[i++] != '.'
                || !ReadNumber(text, i, date->week) || i >= text.size() || text[i++] != '.'
                || !ReadNumber(text, i, date->weekday))
                return false;
            if (date->month < 1 || date->month > 12 || date->week < 1 || date->week > 5 || date->weekday > 6)
                return false;
        } else if (i < text.size() && text[i] == 'J') {
            ++i;
            date->kind = 'J';
            if (!ReadNumber(text, i, date->day) || date->day < 1 || date->day > 365)
                return false;
        } else {
            date->kind = 'D';
            if (!ReadNumber(text, i, date->day) || date->day > 365)
                return false;
        }
        if (i < text.size() && text[i] == '/') {
            ++i;
            if (!ReadClock(text, i, date->time))
                return false;
        }
    }
    return i == text.size();
}

int32_t FakeTimeZone::OffsetByRule(int64_t unixSeconds) const
{
    if (!m_rule.hasDaylight)
        return m_rule.standardOffset;

    // The instant, in UTC seconds, at which a rule date's local time comes in
    // a year; the local time counts in the offset in force before the change.
    auto instant = [](const Rule::Date& date, int64_t year, int32_t offsetBefore) {
        int64_t day = 0;
        if (date.kind == 'J') {
            day = DateTime::DaysFromCivil(int32_t(year), 1, 1) + date.day - 1;
            if (IsLeapYear(year) && date.day >= 60)
                ++day;
        } else if (date.kind == 'D') {
            day = DateTime::DaysFromCivil(int32_t(year), 1, 1) + date.day;
        } else {
            const int64_t first = DateTime::DaysFromCivil(int32_t(year), date.month, 1);
            const int64_t firstWeekday = first + 4 - FloorDiv(first + 4, 7) * 7;
            day = first + (date.weekday - firstWeekday + 7) % 7 + int64_t(date.week - 1) * 7;
            const int64_t nextMonth = date.month == 12 ? DateTime::DaysFromCivil(int32_t(year) + 1, 1, 1)
                                                       : DateTime::DaysFromCivil(int32_t(year), date.month + 1, 1);
            while (day >= nextMonth)
                day -= 7;
        }
        return day * 86400 + date.time - offsetBefore;
    };

    const int64_t year = DateTime::FromUnixMs((unixSeconds + m_rule.standardOffset) * 1000).year;
    const int64_t start = instant(m_rule.start, year, m_rule.standardOffset);
    const int64_t end = instant(m_rule.end, year, m_rule.daylightOffset);
    const bool daylight = start < end ? (unixSeconds >= start && unixSeconds < end)
                                      : !(unixSeconds >= end && unixSeconds < start);
    return daylight ? m_rule.daylightOffset : m_rule.standardOffset;
}

}
