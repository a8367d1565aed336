#include "game/app/ProductTypeInfo.h"

#include "engine/json/JsonObject.h"

namespace Kest {

void ProductTypeInfo::Read(const JsonObject* object)
{
    if (object == nullptr)
        return;
    const JsonObjectCollection* members = object->AsObject();
    const auto read = [members](const char* key) {
        return members != nullptr ? members->GetString(key, StringT<char>()) : StringT<char>();
    };
    name = read("name");
    icon = read("icon");
    className = read("class");
    title = read("title");
    defaultTitle = read("defaultTitle");
}

}
