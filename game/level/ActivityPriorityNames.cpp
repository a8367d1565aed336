#include "game/level/ActivityPriorityNames.h"

#include "engine/core/Log.h"

namespace Kest {

ActivityPriorityNames::ActivityPriorityNames()
{
#define KEST_ADD_ACTIVITY_PRIORITY(name) Lookup(#name);
    KEST_ACTIVITY_PRIORITIES(KEST_ADD_ACTIVITY_PRIORITY)
#undef KEST_ADD_ACTIVITY_PRIORITY
}

ActivityPriorityNames& ActivityPriorityNames::Instance()
{
    static ActivityPriorityNames names;
    return names;
}

int32_t ActivityPriorityNames::Lookup(StringViewT<char> name)
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (StringViewT<char>(m_names[i].data(), m_names[i].size()) == name)
            return static_cast<int32_t>(i);
    m_names.emplace_back(name);
    const auto code = static_cast<int32_t>(m_names.size() - 1);
    Log("[ActivityPriority]: New priority added: %s (with code '%d')\n", m_names.back().c_str(), code);
    return code;
}

}
