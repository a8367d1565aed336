#pragma once

#include "engine/ui/JsonReadOnlyWrapper.h"

namespace Kest {

// A read-only view for descriptions that inherit from a base description: a
// key is a path of member names separated by "/" ("a/b[0]/c" steps into the
// object at index 0 of the array b), resolved first in the wrapped object and,
// when it yields nothing there, in the parent's wrapped object. Inheritance is
// one level deep: the parent's own parent is never asked. For scalars and text
// any own member wins whatever its type; arrays and objects come from the
// parent when the own member has another type. Neither the tree nor the
// parent is owned.
class JsonReadOnlyInheritanceWrapper : public JsonReadOnlyWrapper {
public:
    JsonReadOnlyInheritanceWrapper() = default;
    JsonReadOnlyInheritanceWrapper(JsonObject* value, const JsonReadOnlyWrapper* parent)
        : JsonReadOnlyWrapper(value)
        , m_parent(parent)
    {
    }
    ~JsonReadOnlyInheritanceWrapper() override;

    // The one-argument forms and the parsed getters of the base pass through
    // the overridden two-argument forms.
    using JsonReadOnlyWrapper::GetArray;
    using JsonReadOnlyWrapper::GetBool;
    using JsonReadOnlyWrapper::GetFloat;
    using JsonReadOnlyWrapper::GetInt;
    using JsonReadOnlyWrapper::GetInt64;
    using JsonReadOnlyWrapper::GetObject;
    using JsonReadOnlyWrapper::GetString;

    bool GetBool(StringViewT<char> key, bool defaultValue) const override;
    int32_t GetInt(StringViewT<char> key, int32_t defaultValue) const override;
    int64_t GetInt64(StringViewT<char> key, int64_t defaultValue) const override;
    float GetFloat(StringViewT<char> key, float defaultValue) const override;
    StringT<char> GetString(StringViewT<char> key, const StringT<char>& defaultText) const override;
    JsonArrayCollection* GetArray(StringViewT<char> key, JsonArrayCollection* defaultValue) const override;
    JsonObjectCollection* GetObject(StringViewT<char> key, JsonObjectCollection* defaultValue) const override;

    bool TryGetString(StringViewT<char> key, StringT<char>& out) const override;
    bool TryGetBool(StringViewT<char> key, bool& out) const override;
    virtual bool TryGetFloat(StringViewT<char> key, float& out) const;

    const JsonReadOnlyWrapper* GetParent() const { return m_parent; }

    // The value a "/" path names below the object, of any type, or null.
    // Empty parts are skipped; a part "name[i]" steps into the element i of
    // the array member name, which must be an object (so numbers and texts
    // inside arrays cannot be reached); a bad index or bracket gives null.
    static JsonObject* ResolvePath(JsonObjectCollection* object, StringViewT<char> path);

private:
    // The path in the own object, else in the parent's object; null when
    // neither has it.
    JsonObject* Resolve(StringViewT<char> key) const;
    JsonObject* ResolveInParent(StringViewT<char> key) const;

    const JsonReadOnlyWrapper* m_parent { nullptr };
};

}
