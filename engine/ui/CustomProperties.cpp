#include "engine/ui/CustomProperties.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"

namespace Kest {

void ForEachCustomProperty(const JsonArrayCollection& properties,
                           const std::function<void(const StringT<char>& name, const JsonObject* value)>& visit)
{
    for (const auto& item : properties.GetItems()) {
        const JsonObjectCollection* property = item ? item->AsObject() : nullptr;
        if (!property)
            continue;
        const JsonObject* name = property->Find("name");
        visit(name ? name->ToString() : StringT<char> {}, property->Find("value"));
    }
}

bool PropertyBool(const JsonObject* value)
{
    return value ? value->ToBool() : false;
}

int32_t PropertyInt(const JsonObject* value)
{
    return value ? value->ToInt() : 0;
}

float PropertyFloat(const JsonObject* value)
{
    return value ? value->ToFloat() : 0.0f;
}

StringT<char> PropertyText(const JsonObject* value)
{
    return value ? value->ToString() : StringT<char> {};
}

}
