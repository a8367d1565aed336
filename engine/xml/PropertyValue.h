#pragma once

#include "engine/text/StringT.h"
#include "engine/xml/Forward.h"

#include <cstdint>

namespace Kest {

// Value types of property lists; array and dictionary double as list kinds.
enum class PropertyType : int32_t {
    None = 0,
    Boolean = 1,
    Integer = 2,
    Real = 3,
    String = 4,
    Array = 5,
    Dictionary = 6,
};

// One slot of a property array or dictionary. It owns its string, array or
// dictionary unless borrowed; a null string stands for the empty string.
struct PropertyValue {
    union Payload {
        void* pointer;
        bool boolean;
        int32_t integer;
        float real;
        StringT<char>* string;
        PLArray* array;
        PLDictionary* dictionary;
    };

    PropertyValue() = default;
    ~PropertyValue() { Reset(); }
    PropertyValue(PropertyValue&& other) noexcept;
    PropertyValue& operator=(PropertyValue&& other) noexcept;
    PropertyValue(const PropertyValue&) = delete;
    PropertyValue& operator=(const PropertyValue&) = delete;

    // Frees an owned payload and leaves the slot empty (type None).
    void Reset();

    Payload payload { nullptr };
    PropertyType type { PropertyType::None };
    // Set when the payload belongs to someone else and must outlive the slot.
    bool borrowed { false };
};

}
