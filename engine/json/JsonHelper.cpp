#include "engine/json/JsonHelper.h"

namespace Kest {

JsonHelper::JsonHelper(JsonObject* value)
    : m_object(value != nullptr ? value->AsObject() : nullptr)
{
}

JsonHelper::JsonHelper(JsonHelper&& other) noexcept
    : m_object(other.m_object)
{
    other.m_object = nullptr;
}

JsonHelper& JsonHelper::operator=(JsonHelper&& other) noexcept
{
    if (this != &other) {
        m_object = other.m_object;
        other.m_object = nullptr;
    }
    return *this;
}

JsonObject* JsonHelper::Find(StringViewT<char> name) const
{
    return m_object != nullptr ? m_object->Find(name) : nullptr;
}

bool JsonHelper::Has(StringViewT<char> name) const
{
    return Find(name) != nullptr;
}

bool JsonHelper::GetBool(StringViewT<char> name, bool defaultValue) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToBool() : defaultValue;
}

int32_t JsonHelper::GetInt(StringViewT<char> name, int32_t defaultValue) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToInt() : defaultValue;
}

int64_t JsonHelper::GetInt64(StringViewT<char> name, int64_t defaultValue) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToInt64() : defaultValue;
}

float JsonHelper::GetFloat(StringViewT<char> name, float defaultValue) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToFloat() : defaultValue;
}

ObjectId JsonHelper::GetObjectId(StringViewT<char> name, const ObjectId& defaultValue) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToObjectId() : defaultValue;
}

ObjectId JsonHelper::GetObjectId(StringViewT<char> name) const
{
    return GetObjectId(name, ObjectId());
}

StringT<char> JsonHelper::GetStringOr(StringViewT<char> name, const StringT<char>& defaultText) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToString() : defaultText;
}

StringT<char> JsonHelper::GetString(StringViewT<char> name) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToString() : StringT<char>();
}

uint32_t JsonHelper::GetUInt(StringViewT<char> name, uint32_t defaultValue) const
{
    if (m_object == nullptr)
        return defaultValue;
    const JsonObject* value = m_object->Find(name);
    if (value == nullptr)
        return 0;
    const int64_t wide = value->ToInt64();
    return wide < 0 ? 0u : static_cast<uint32_t>(wide);
}

JsonArrayCollection* JsonHelper::GetArray(StringViewT<char> name) const
{
    return GetArray(name, nullptr);
}

JsonArrayCollection* JsonHelper::GetArray(StringViewT<char> name, JsonArrayCollection* defaultValue) const
{
    JsonObject* value = Find(name);
    JsonArrayCollection* array = value != nullptr ? value->AsArray() : nullptr;
    return array != nullptr ? array : defaultValue;
}

JsonObjectCollection* JsonHelper::GetObject(StringViewT<char> name) const
{
    return GetObject(name, nullptr);
}

JsonObjectCollection* JsonHelper::GetObject(StringViewT<char> name, JsonObjectCollection* defaultValue) const
{
    JsonObject* value = Find(name);
    JsonObjectCollection* object = value != nullptr ? value->AsObject() : nullptr;
    return object != nullptr ? object : defaultValue;
}

bool JsonHelper::TryGetBool(StringViewT<char> name, bool& out) const
{
    const JsonObject* value = Find(name);
    if (value == nullptr)
        return false;
    out = value->ToBool();
    return true;
}

bool JsonHelper::TryGetString(StringViewT<char> name, StringT<char>& out) const
{
    const JsonObject* value = Find(name);
    if (value == nullptr)
        return false;
    out = value->ToString();
    return true;
}

JsonObject* JsonHelper::SetBool(StringViewT<char> name, bool value)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(value)) : nullptr;
}

JsonObject* JsonHelper::SetInt(StringViewT<char> name, int32_t value)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(value)) : nullptr;
}

JsonObject* JsonHelper::SetInt64(StringViewT<char> name, int64_t value)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(value)) : nullptr;
}

JsonObject* JsonHelper::SetUInt(StringViewT<char> name, uint32_t value)
{
    return SetInt64(name, static_cast<int64_t>(value));
}

JsonObject* JsonHelper::SetFloat(StringViewT<char> name, float value)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(value)) : nullptr;
}

JsonObject* JsonHelper::SetString(StringViewT<char> name, StringViewT<char> text)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(text)) : nullptr;
}

JsonObject* JsonHelper::SetObjectId(StringViewT<char> name, const ObjectId& id)
{
    return m_object != nullptr ? m_object->Insert(name, JsonObject::Create(id)) : nullptr;
}

void JsonHelper::SetValue(StringViewT<char> name, std::unique_ptr<JsonObject> value)
{
    if (m_object != nullptr)
        m_object->Insert(name, std::move(value));
}

void JsonHelper::SetStringArray(StringViewT<char> name, const Array<StringT<char>>& texts)
{
    if (m_object == nullptr)
        return;
    auto array = JsonArrayCollection::Create();
    for (const StringT<char>& text : texts)
        array->Append(JsonObject::Create(text));
    m_object->Insert(name, std::move(array));
}

void JsonHelper::SetStringArray(StringViewT<char> name, const std::vector<StringT<char>>& texts)
{
    if (m_object == nullptr)
        return;
    auto array = JsonArrayCollection::Create();
    for (const StringT<char>& text : texts)
        array->Append(JsonObject::Create(text));
    m_object->Insert(name, std::move(array));
}

void JsonHelper::Remove(StringViewT<char> name)
{
    if (m_object != nullptr)
        m_object->Remove(name);
}

}
