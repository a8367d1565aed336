#pragma once

#include "engine/time/TimeZone.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// A time zone that does not depend on the machine's: a fixed offset, or a zone
// read from a compiled tzdata file, with its recorded transitions and the rule
// its footer gives for the times after them.
class FakeTimeZone : public TimeZone {
public:
    static std::unique_ptr<FakeTimeZone> FixedOffset(int32_t secondsEast);
    // The zone by tzdata name ("Europe/Berlin") below folder, or by a path
    // that starts with "/". Null when the file is missing or is no zone file.
    static std::unique_ptr<FakeTimeZone> FromTzdata(const std::string& zone,
                                                    const std::string& folder = "/usr/share/zoneinfo");

    int32_t GetUtcOffset(int64_t unixSeconds) const override;

private:
    // The rule of a POSIX TZ text ("CET-1CEST,M3.5.0,M10.5.0/3"), which a zone
    // file's footer gives for the times after its last transition.
    struct Rule {
        struct Date {
            char kind { 'M' };      // 'M' month.week.day, 'J' day 1-365 without 29 Feb, 'D' day 0-365
            int32_t month { 0 };
            int32_t week { 0 };     // 1-5, 5 = the last
            int32_t weekday { 0 };  // 0 = Sunday
            int32_t day { 0 };
            int32_t time { 7200 };  // seconds after local midnight; may be negative or past a day
        };
        int32_t standardOffset { 0 }; // seconds east of UTC
        bool hasDaylight { false };
        int32_t daylightOffset { 0 };
        Date start;
        Date end;
    };
    // False when the text cannot be read.
    static bool ParseRule(const std::string& text, Rule& out);

    FakeTimeZone() = default;
    int32_t OffsetByRule(int64_t unixSeconds) const;

    std::vector<int64_t> m_transitions;
    std::vector<uint8_t> m_transitionTypes;
    std::vector<int32_t> m_typeOffsets;
    bool m_hasRule { false };
    Rule m_rule;
};

}
