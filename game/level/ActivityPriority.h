#pragma once

#include "engine/text/StringT.h"
#include "game/level/ActivityPriorityNames.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kest {

// The code of one named kind of activity: what the activity queue compares to
// decide what may run on screen together.
class ActivityPriority {
public:
    // The kind "None", code 0.
    ActivityPriority() = default;
    // The kind of that name (case matters); a name not known yet gets the next code.
    explicit ActivityPriority(StringViewT<char> name);
    explicit ActivityPriority(const char* name) : ActivityPriority(StringViewT<char>(name)) { }

    int32_t GetCode() const { return m_code; }
    const StringT<char>& GetName() const { return ActivityPriorityNames::Instance().GetName(m_code); }

    bool operator==(const ActivityPriority& other) const { return m_code == other.m_code; }
    bool operator!=(const ActivityPriority& other) const { return m_code != other.m_code; }

    // The named constants of the built-in kinds.
#define KEST_DECLARE_ACTIVITY_PRIORITY(name) static const ActivityPriority& name();
    KEST_ACTIVITY_PRIORITIES(KEST_DECLARE_ACTIVITY_PRIORITY)
#undef KEST_DECLARE_ACTIVITY_PRIORITY

    // Every named constant with its name, in creation order.
    using NamedConstant = std::pair<StringT<char>, ActivityPriority>;
    static const std::vector<NamedConstant>& GetNamedConstants();

private:
    int32_t m_code { 0 };
};

}
