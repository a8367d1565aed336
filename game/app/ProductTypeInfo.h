#pragma once

#include "engine/json/Forward.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// The description of one product type, owned by the registry. An entry is
// never removed or moved while the program runs, so handles may keep pointers.
class ProductTypeInfo {
public:
    explicit ProductTypeInfo(int32_t id) : m_id(id) { }

    // Fills the five texts from a settings object; a missing member clears its
    // field. A null object leaves the entry unchanged.
    void Read(const JsonObject* object);

    int32_t GetId() const { return m_id; }

    StringT<char> name;
    StringT<char> icon;
    StringT<char> className;
    StringT<char> title;           // localisation key of the display name
    StringT<char> defaultTitle;    // fallback key or text of the display name

private:
    int32_t m_id { 0 };
};

}
