#include "engine/ui/JsonReadOnlyInheritanceWrapper.h"

#include "engine/text/NumberText.h"

namespace Kest {

JsonReadOnlyInheritanceWrapper::~JsonReadOnlyInheritanceWrapper() = default;

JsonObject* JsonReadOnlyInheritanceWrapper::ResolvePath(JsonObjectCollection* object, StringViewT<char> path)
{
    if (object == nullptr)
        return nullptr;
    Array<StringT<char>> parts;
    SplitString(StringT<char>(path), "/", parts, true);
    if (parts.Count() == 0)
        return nullptr;

    JsonObject* current = object;
    for (const StringT<char>& part : parts) {
        JsonObjectCollection* holder = current->AsObject();
        if (holder == nullptr)
            return nullptr;
        const int32_t open = part.Find('[');
        int32_t close = -1;
        for (int32_t i = part.size() - 1; i >= 0; --i) {
            if (part[i] == ']') {
                close = i;
                break;
            }
        }
        if (open < 0) {
            if (close >= 0)
                return nullptr;
            current = holder->Find(StringViewT<char>(part));
            if (current == nullptr)
                return nullptr;
            continue;
        }
        if (close < open)
            return nullptr;
        const StringViewT<char> name(part.data(), open);
        const int32_t index = ParseInt(StringViewT<char>(part.data() + open + 1, close - open - 1));
        const JsonArrayCollection* array = holder->FindArray(name);
        if (array == nullptr || index < 0 || index >= array->GetCount())
            return nullptr;
        // Only objects can be stepped into, so an indexed step never ends on a scalar.
        JsonObject* element = array->GetAt(index);
        if (element == nullptr || !element->IsObject())
            return nullptr;
        current = element;
    }
    return current;
}

JsonObject* JsonReadOnlyInheritanceWrapper::ResolveInParent(StringViewT<char> key) const
{
    return m_parent != nullptr ? ResolvePath(m_parent->GetHandle().GetCollection(), key) : nullptr;
}

JsonObject* JsonReadOnlyInheritanceWrapper::Resolve(StringViewT<char> key) const
{
    JsonObject* own = ResolvePath(GetHandle().GetCollection(), key);
    return own != nullptr ? own : ResolveInParent(key);
}

bool JsonReadOnlyInheritanceWrapper::GetBool(StringViewT<char> key, bool defaultValue) const
{
    bool value = defaultValue;
    TryGetBool(key, value);
    return value;
}

int32_t JsonReadOnlyInheritanceWrapper::GetInt(StringViewT<char> key, int32_t defaultValue) const
{
    const JsonObject* value = Resolve(key);
    return value != nullptr ? value->ToInt() : defaultValue;
}

int64_t JsonReadOnlyInheritanceWrapper::GetInt64(StringViewT<char> key, int64_t defaultValue) const
{
    const JsonObject* value = Resolve(key);
    return value != nullptr ? value->ToInt64() : defaultValue;
}

float JsonReadOnlyInheritanceWrapper::GetFloat(StringViewT<char> key, float defaultValue) const
{
    float value = defaultValue;
    TryGetFloat(key, value);
    return value;
}

StringT<char> JsonReadOnlyInheritanceWrapper::GetString(StringViewT<char> key, const StringT<char>& defaultText) const
{
    StringT<char> text;
    return TryGetString(key, text) ? text : defaultText;
}

// Arrays and objects are typed look-ups: an own member of another type does
// not hide the parent's member of the wanted type.

JsonArrayCollection* JsonReadOnlyInheritanceWrapper::GetArray(StringViewT<char> key,
                                                              JsonArrayCollection* defaultValue) const
{
    JsonObject* own = ResolvePath(GetHandle().GetCollection(), key);
    if (own != nullptr && own->IsArray())
        return own->AsArray();
    JsonObject* inherited = ResolveInParent(key);
    if (inherited != nullptr && inherited->IsArray())
        return inherited->AsArray();
    return defaultValue;
}

JsonObjectCollection* JsonReadOnlyInheritanceWrapper::GetObject(StringViewT<char> key,
                                                                JsonObjectCollection* defaultValue) const
{
    JsonObject* own = ResolvePath(GetHandle().GetCollection(), key);
    if (own != nullptr && own->IsObject())
        return own->AsObject();
    JsonObject* inherited = ResolveInParent(key);
    if (inherited != nullptr && inherited->IsObject())
        return inherited->AsObject();
    return defaultValue;
}

bool JsonReadOnlyInheritanceWrapper::TryGetString(StringViewT<char> key, StringT<char>& out) const
{
    const JsonObject* value = Resolve(key);
    if (value == nullptr)
        return false;
    out = value->ToString();
    return true;
}

bool JsonReadOnlyInheritanceWrapper::TryGetBool(StringViewT<char> key, bool& out) const
{
    const JsonObject* value = Resolve(key);
    if (value == nullptr)
        return false;
    out = value->ToBool();
    return true;
}

bool JsonReadOnlyInheritanceWrapper::TryGetFloat(StringViewT<char> key, float& out) const
{
    const JsonObject* value = Resolve(key);
    if (value == nullptr)
        return false;
    out = value->ToFloat();
    return true;
}

}
