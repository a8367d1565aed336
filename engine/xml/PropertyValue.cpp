#include "engine/xml/PropertyValue.h"

#include "engine/xml/PLArray.h"
#include "engine/xml/PLDictionary.h"

#include <utility>

namespace Kest {

PropertyValue::PropertyValue(PropertyValue&& other) noexcept
    : payload(other.payload)
    , type(other.type)
    , borrowed(other.borrowed)
{
    other.payload.pointer = nullptr;
    other.type = PropertyType::None;
    other.borrowed = false;
}

PropertyValue& PropertyValue::operator=(PropertyValue&& other) noexcept
{
    if (this != &other) {
        Reset();
        payload = other.payload;
        type = other.type;
        borrowed = other.borrowed;
        other.payload.pointer = nullptr;
        other.type = PropertyType::None;
        other.borrowed = false;
    }
    return *this;
}

void PropertyValue::Reset()
{
    if (!borrowed) {
        switch (type) {
        case PropertyType::String: delete payload.string; break;
        // Lists go through their virtual destructor.
        case PropertyType::Array: delete static_cast<PropertyList*>(payload.array); break;
        case PropertyType::Dictionary: delete static_cast<PropertyList*>(payload.dictionary); break;
        default: break;
        }
    }
    payload.pointer = nullptr;
    type = PropertyType::None;
    borrowed = false;
}

}
