#include "engine/render/FontOverrideTable.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/JsonMemberList.h"

namespace Kest {

bool FontOverrideTable::Load(const StringT<char>& fileName)
{
    m_languages.clear();
    RootFileSystem* root = RootFileSystem::GetInstance();
    std::unique_ptr<Stream> stream = root ? root->OpenFile(fileName) : nullptr;
    if (!stream)
        return false;
    // Member by member: a language may appear twice, and its entries merge.
    JsonMemberList languages;
    if (!languages.Read(*stream))
        return false;
    for (const JsonMemberList::Member& language : languages.GetMembers()) {
        const JsonObjectCollection* families = language.value ? language.value->AsObject() : nullptr;
        if (!families)
            return false;
        auto& table = m_languages[language.name];
        for (const JsonObjectCollection::Entry& family : families->GetMembers()) {
            const JsonObjectCollection* settings = family.value ? family.value->AsObject() : nullptr;
            const StringT<char> familyName = family.name->ToString();
            Entry& entry = table[familyName];
            entry.language = language.name;
            entry.family = familyName;
            const JsonObject* font = settings ? settings->Find("font") : nullptr;
            entry.font = font ? font->ToString() : StringT<char>();
            const JsonObject* scale = settings ? settings->Find("scale") : nullptr;
            entry.scale = scale && !scale->IsNull() ? scale->ToFloat() : 1.0f;
        }
    }
    return true;
}

const FontOverrideTable::Entry* FontOverrideTable::Find(const StringT<char>& language,
                                                        const StringT<char>& family) const
{
    const auto table = m_languages.find(language);
    if (table == m_languages.end())
        return nullptr;
    const auto entry = table->second.find(family);
    return entry == table->second.end() ? nullptr : &entry->second;
}

}
