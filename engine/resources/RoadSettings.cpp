#include "engine/resources/RoadSettings.h"

namespace Kest {

RoadSettings& RoadSettings::Instance()
{
    static RoadSettings instance;
    return instance;
}

StringT<char> RoadSettings::CanonicalName(StringViewT<char> name) const
{
    const StringT<char> key = name.empty() ? StringT<char>(NoneName()) : StringT<char>(name);
    if (m_names.count(key) != 0)
        return key;
    return m_defaultName;
}

void RoadSettings::Clear()
{
    m_names.clear();
    m_defaultName = NoneName();
}

}
