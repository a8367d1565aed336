#include "game/app/BoostNameKey.h"

namespace Kest {

StringT<char> GetBoostNameKey(ProductType boost)
{
    const int32_t id = boost.GetId();
    if (id == ProductType::BoostGoldIncomeId)
        return StringT<char>("Boost.Name.Gold.Income");
    if (id == ProductType::BoostGoldExperienceId)
        return StringT<char>("Boost.Name.Gold.Experience");
    constexpr int32_t prefixLength = 5; // "Boost"
    const StringT<char>& name = boost.GetName();
    return "Boost.Name." + name.Substring(prefixLength, name.size() - prefixLength);
}

ProductType GetBoostTypeFromNameKey(StringViewT<char> key)
{
    // The text form of packs reads the same keys.
    return ProductType::FromLegacyBoostName(key);
}

}
