#include "engine/render/MultilingualFontRegistry.h"

#include "engine/render/RenderServices.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"

namespace Kest {

MultilingualFontRegistry::MultilingualFontRegistry(std::unique_ptr<FontOverrideTable> table)
    : m_table(table ? std::move(table) : std::make_unique<FontOverrideTable>())
    , m_fontSource(&GetFamilyFont)
    , m_languageSource(&RenderServices::Language)
{
}

MultilingualFontRegistry::~MultilingualFontRegistry() = default;

std::shared_ptr<Font> MultilingualFontRegistry::GetFamilyFont(const StringT<char>& family, const StringT<char>& style,
                                                              int32_t size)
{
    if (family.IsEmpty())
        return nullptr;
    std::shared_ptr<FontFamily> resource = FontFamily::Get(family);
    if (!resource || resource->IsFailed())
        return nullptr;
    return resource->GetFont(style, size);
}

void MultilingualFontRegistry::SplitName(const StringT<char>& name, StringT<char>& family, StringT<char>& style)
{
    int32_t colon = -1;
    for (int32_t i = name.size() - 1; i >= 0; --i) {
        if (name[i] == ':') {
            colon = i;
            break;
        }
    }
    if (colon > 0) {
        family = name.Left(colon);
        style = name.Substring(colon + 1, name.size() - colon - 1);
    } else {
        family.Clear();
        style = name;
    }
}

std::shared_ptr<Font> MultilingualFontRegistry::GetFont(const StringT<char>& name, int32_t size)
{
    StringT<char> family;
    StringT<char> style;
    SplitName(name, family, style);
    if (family.IsEmpty())
        family = GetDefaultFamily();
    const StringT<char> language = m_languageSource ? m_languageSource() : StringT<char>();
    if (const FontOverrideTable::Entry* entry = m_table->Find(language, family))
        family = entry->font;
    return m_fontSource ? m_fontSource(family, style, size) : nullptr;
}

}
