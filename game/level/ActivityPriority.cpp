#include "game/level/ActivityPriority.h"

namespace Kest {

namespace {

std::vector<ActivityPriority::NamedConstant>& NamedConstants()
{
    static std::vector<ActivityPriority::NamedConstant> constants;
    return constants;
}

const ActivityPriority& MakeNamedConstant(const char* name)
{
    auto& constants = NamedConstants();
    constants.emplace_back(StringT<char>(name), ActivityPriority(name));
    return constants.back().second;
}

// The built-in constants, made together in table order on first use, so their
// codes do not depend on which one some code asks for first.
struct BuiltInPriorities {
#define KEST_MAKE_ACTIVITY_PRIORITY(name) ActivityPriority name { MakeNamedConstant(#name) };
    KEST_ACTIVITY_PRIORITIES(KEST_MAKE_ACTIVITY_PRIORITY)
#undef KEST_MAKE_ACTIVITY_PRIORITY
};

const BuiltInPriorities& BuiltIns()
{
    static const BuiltInPriorities builtIns;
    return builtIns;
}

// Made during start-up, before any game code names a kind.
[[maybe_unused]] const BuiltInPriorities& startUpPriorities = BuiltIns();

}

ActivityPriority::ActivityPriority(StringViewT<char> name)
    : m_code(ActivityPriorityNames::Instance().Lookup(name))
{
}

#define KEST_DEFINE_ACTIVITY_PRIORITY(name) \
    const ActivityPriority& ActivityPriority::name() { return BuiltIns().name; }
KEST_ACTIVITY_PRIORITIES(KEST_DEFINE_ACTIVITY_PRIORITY)
#undef KEST_DEFINE_ACTIVITY_PRIORITY

const std::vector<ActivityPriority::NamedConstant>& ActivityPriority::GetNamedConstants()
{
    BuiltIns();
    return NamedConstants();
}

}
