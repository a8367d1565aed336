#pragma once

#include "engine/text/StringT.h"

#include <unordered_map>

namespace Kest {

// Per language, the font family to use in place of another one, for scripts
// the default families lack. Read from "FontsOverride.json":
// { "<language code>": { "<family>": { "font": "<family>", "scale": 1.0 } } }.
class FontOverrideTable {
public:
    struct Entry {
        StringT<char> language;
        StringT<char> family;
        StringT<char> font;
        // Kept with the entry; font lookup does not apply it.
        float scale { 1.0f };
    };

    // Reads the file from the mounted content. Reading stops at the first
    // language whose value is not an object (the languages before it stay);
    // false then, and for a missing file or a root that is not an object.
    bool Load(const StringT<char>& fileName);
    // Null when the language has no entry for the family.
    const Entry* Find(const StringT<char>& language, const StringT<char>& family) const;

    void Clear() { m_languages.clear(); }
    bool IsEmpty() const { return m_languages.empty(); }

private:
    std::unordered_map<StringT<char>, std::unordered_map<StringT<char>, Entry>> m_languages;
};

}
