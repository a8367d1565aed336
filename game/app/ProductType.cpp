#include "game/app/ProductType.h"

#include "game/app/ProductTypeRegistry.h"

#include "engine/locale/Localization.h"
#include "engine/text/NameHash.h"

namespace Kest {

namespace {

ProductType::DescriptionKeyLookup& DescriptionKeys()
{
    static ProductType::DescriptionKeyLookup lookup;
    return lookup;
}

}

ProductType::ProductType()
    : m_info(ProductTypeRegistry::GetOrCreateInfo(NoneId))
{
}

ProductType::ProductType(int32_t id)
    : m_info(ProductTypeRegistry::GetOrCreateInfo(id))
{
}

ProductType::ProductType(StringViewT<char> name)
{
    // Hashing with the letters folded is hashing the lower-cased copy.
    const auto& index = ProductTypeRegistry::GetNameIndex();
    const auto found = index.find(HashName(name.data(), static_cast<size_t>(name.size()), true));
    m_info = ProductTypeRegistry::GetOrCreateInfo(found != index.end() ? found->second : NoneId);
}

ProductType ProductType::FromLegacyBoostName(StringViewT<char> name)
{
    const auto is = [&name](const char* text) { return name == StringViewT<char>(text); };
    if (is("Boost.Name.Gold.Income") || is("BoostGold.Income") || is("BoostGoldIncome"))
        return ProductType(BoostGoldIncomeId);
    if (is("Boost.Name.Gold.Experience") || is("BoostGold.Experience") || is("BoostGoldExperience"))
        return ProductType(BoostGoldExperienceId);
    constexpr int32_t prefixLength = 11; // "Boost.Name."
    StringT<char> registered("Boost");
    if (name.size() > prefixLength)
        registered.Append(name.data() + prefixLength, name.size() - prefixLength);
    return ProductType(registered);
}

int32_t ProductType::IdOfName(StringViewT<char> name)
{
    return static_cast<int32_t>(HashName(name.data(), static_cast<size_t>(name.size())));
}

int32_t ProductType::GetId() const { return m_info->GetId(); }
const StringT<char>& ProductType::GetName() const { return m_info->name; }
const StringT<char>& ProductType::GetIcon() const { return m_info->icon; }

StringT<char16_t> ProductType::GetLocalizedName() const
{
    // An empty key would share one table entry among all types without a title.
    StringT<char16_t> fallback;
    if (!m_info->defaultTitle.IsEmpty())
        fallback = LocalizeString(m_info->defaultTitle);
    if (m_info->title.IsEmpty())
        return fallback;
    return Localization::Find(m_info->title, fallback);
}

StringT<char16_t> ProductType::GetDescription() const
{
    const DescriptionKeyLookup& lookup = DescriptionKeys();
    if (!lookup)
        return StringT<char16_t>();
    const StringT<char> key = lookup(*this);
    if (key.IsEmpty())
        return StringT<char16_t>();
    return LocalizeString(key + ".Desc");
}

void ProductType::SetDescriptionKeyLookup(DescriptionKeyLookup lookup)
{
    DescriptionKeys() = std::move(lookup);
}

}
