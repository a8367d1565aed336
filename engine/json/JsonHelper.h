#pragma once

#include "engine/core/Array.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectIterator.h"
#include "engine/text/ObjectId.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

// Non-owning handle on one JSON object with typed getters that fall back to a
// caller's default and setters that insert or replace a member. The handle is
// null when made from a null value or from a value that is not an object; then
// every getter gives its default and every setter does nothing. One pointer,
// passed by value.
class JsonHelper {
public:
    JsonHelper() = default;
    explicit JsonHelper(JsonObject* value);
    JsonHelper(const JsonHelper&) = default;
    JsonHelper& operator=(const JsonHelper&) = default;
    // Takes the other's object and leaves the other null.
    JsonHelper(JsonHelper&& other) noexcept;
    JsonHelper& operator=(JsonHelper&& other) noexcept;

    bool IsNull() const { return m_object == nullptr; }
    JsonObjectCollection* GetCollection() const { return m_object; }

    // A member of that name exists (any type).
    bool Has(StringViewT<char> name) const;

    // The default when the handle is null or the member missing, else the
    // member converted like JsonObject::ToBool, ToInt, ...
    bool GetBool(StringViewT<char> name, bool defaultValue) const;
    int32_t GetInt(StringViewT<char> name, int32_t defaultValue) const;
    int64_t GetInt64(StringViewT<char> name, int64_t defaultValue) const;
    float GetFloat(StringViewT<char> name, float defaultValue) const;
    ObjectId GetObjectId(StringViewT<char> name, const ObjectId& defaultValue) const;
    ObjectId GetObjectId(StringViewT<char> name) const;
    StringT<char> GetStringOr(StringViewT<char> name, const StringT<char>& defaultText) const;
    StringT<char> GetString(StringViewT<char> name) const;
    // The default only for a null handle; a missing member gives 0; otherwise
    // the 64-bit value, 0 when negative, else its low 32 bits.
    uint32_t GetUInt(StringViewT<char> name, uint32_t defaultValue) const;

    // The member only if it is an array / an object.
    JsonArrayCollection* GetArray(StringViewT<char> name) const;
    JsonArrayCollection* GetArray(StringViewT<char> name, JsonArrayCollection* defaultValue) const;
    JsonObjectCollection* GetObject(StringViewT<char> name) const;
    JsonObjectCollection* GetObject(StringViewT<char> name, JsonObjectCollection* defaultValue) const;

    // False (out untouched) for a null handle or a missing member; else the
    // member converted, whatever its type.
    bool TryGetBool(StringViewT<char> name, bool& out) const;
    bool TryGetString(StringViewT<char> name, StringT<char>& out) const;

    // Insert-or-replace a new node under the name; the stored node, or null
    // (and nothing changed) for a null handle.
    JsonObject* SetBool(StringViewT<char> name, bool value);
    JsonObject* SetInt(StringViewT<char> name, int32_t value);
    JsonObject* SetInt64(StringViewT<char> name, int64_t value);
    // Stored as a 64-bit integer, zero-extended.
    JsonObject* SetUInt(StringViewT<char> name, uint32_t value);
    JsonObject* SetFloat(StringViewT<char> name, float value);
    JsonObject* SetString(StringViewT<char> name, StringViewT<char> text);
    JsonObject* SetObjectId(StringViewT<char> name, const ObjectId& id);

    // Inserts the value under the name; with a null handle the value is destroyed.
    void SetValue(StringViewT<char> name, std::unique_ptr<JsonObject> value);
    // An array of string items in list order.
    void SetStringArray(StringViewT<char> name, const Array<StringT<char>>& texts);
    void SetStringArray(StringViewT<char> name, const std::vector<StringT<char>>& texts);

    // Removes and destroys the member; nothing for a null handle or an absent name.
    void Remove(StringViewT<char> name);

    // The object-valued members of this object, in member order.
    JsonObjectIterator::Range GetObjectMembers() const { return JsonObjectIterator::Over(m_object); }

private:
    JsonObject* Find(StringViewT<char> name) const;

    JsonObjectCollection* m_object { nullptr };
};

}
