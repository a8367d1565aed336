#include "engine/json/ParamList.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonValue.h"

#include <utility>

namespace Kest {

namespace {

// Maps start small: most lists hold a handful of parameters.
constexpr size_t kInitialBuckets = 8;

template <typename T>
using Map = ParamList::Map<T>;

template <typename T>
Map<T>& Ensure(std::unique_ptr<Map<T>>& map)
{
    if (!map)
        map = std::make_unique<Map<T>>(kInitialBuckets);
    return *map;
}

template <typename T>
const T* Lookup(const std::unique_ptr<Map<T>>& map, const StringT<char>& name)
{
    if (!map || name.empty())
        return nullptr;
    const auto found = map->find(name);
    return found == map->end() ? nullptr : &found->second;
}

template <typename T>
void CopyMap(std::unique_ptr<Map<T>>& target, const std::unique_ptr<Map<T>>& source)
{
    target = source ? std::make_unique<Map<T>>(*source) : nullptr;
}

const StringT<char>& SharedEmptyText()
{
    static const StringT<char> empty;
    return empty;
}

}

ParamList::ParamList(const StringT<char>& name, const StringT<char>& value)
{
    SetString(name, value);
}

ParamList::ParamList(const ParamList& other)
{
    CopyFrom(other);
}

ParamList::ParamList(ParamList&& other) noexcept
{
    TakeFrom(other);
}

ParamList& ParamList::operator=(const ParamList& other)
{
    if (this != &other) {
        // Copy first: the source may be nested inside this list.
        ParamList copy(other);
        TakeFrom(copy);
    }
    return *this;
}

ParamList& ParamList::operator=(ParamList&& other) noexcept
{
    if (this != &other) {
        ParamList taken(std::move(other));
        TakeFrom(taken);
    }
    return *this;
}

ParamList::~ParamList() = default;

void ParamList::CopyFrom(const ParamList& other)
{
    CopyMap(m_strings, other.m_strings);
    CopyMap(m_ints, other.m_ints);
    CopyMap(m_floats, other.m_floats);
    CopyMap(m_bools, other.m_bools);
    CopyMap(m_lists, other.m_lists);
    CopyMap(m_stringLists, other.m_stringLists);
    CopyMap(m_intLists, other.m_intLists);
    CopyMap(m_floatLists, other.m_floatLists);
    CopyMap(m_paramLists, other.m_paramLists);
}

void ParamList::TakeFrom(ParamList& other)
{
    m_strings = std::move(other.m_strings);
    m_ints = std::move(other.m_ints);
    m_floats = std::move(other.m_floats);
    m_bools = std::move(other.m_bools);
    m_lists = std::move(other.m_lists);
    m_stringLists = std::move(other.m_stringLists);
    m_intLists = std::move(other.m_intLists);
    m_floatLists = std::move(other.m_floatLists);
    m_paramLists = std::move(other.m_paramLists);
}

void ParamList::SetString(const StringT<char>& name, const StringT<char>& value)
{
    if (!name.empty())
        Ensure(m_strings)[name] = value;
}

void ParamList::SetInt(const StringT<char>& name, int32_t value)
{
    if (!name.empty())
        Ensure(m_ints)[name] = value;
}

void ParamList::SetFloat(const StringT<char>& name, float value)
{
    if (!name.empty())
        Ensure(m_floats)[name] = value;
}

void ParamList::SetBool(const StringT<char>& name, bool value)
{
    if (!name.empty())
        Ensure(m_bools)[name] = value;
}

void ParamList::SetStringList(const StringT<char>& name, const std::vector<StringT<char>>& values)
{
    if (!name.empty())
        Ensure(m_stringLists)[name] = values;
}

const StringT<char>& ParamList::GetString(const StringT<char>& name) const
{
    return GetString(name, SharedEmptyText());
}

const StringT<char>& ParamList::GetString(const StringT<char>& name, const StringT<char>& defaultValue) const
{
    const StringT<char>* found = Lookup(m_strings, name);
    return found ? *found : defaultValue;
}

int32_t ParamList::GetInt(const StringT<char>& name, int32_t defaultValue) const
{
    const int32_t* found = Lookup(m_ints, name);
    return found ? *found : defaultValue;
}

float ParamList::GetFloat(const StringT<char>& name, float defaultValue) const
{
    const float* found = Lookup(m_floats, name);
    return found ? *found : defaultValue;
}

bool ParamList::GetBool(const StringT<char>& name, bool defaultValue) const
{
    const bool* found = Lookup(m_bools, name);
    return found ? *found : defaultValue;
}

const ParamList* ParamList::GetParamList(const StringT<char>& name) const
{
    return Lookup(m_lists, name);
}

ParamList* ParamList::GetParamList(const StringT<char>& name)
{
    return const_cast<ParamList*>(Lookup(m_lists, name));
}

const std::vector<StringT<char>>* ParamList::GetList(const StringT<char>& name) const
{
    return Lookup(m_stringLists, name);
}

const std::vector<int32_t>* ParamList::GetIntList(const StringT<char>& name) const
{
    return Lookup(m_intLists, name);
}

const std::vector<float>* ParamList::GetFloatList(const StringT<char>& name) const
{
    return Lookup(m_floatLists, name);
}

const std::vector<ParamList>* ParamList::GetParamLists(const StringT<char>& name) const
{
    return Lookup(m_paramLists, name);
}

bool ParamList::IsEmpty() const
{
    return !m_strings && !m_ints && !m_floats && !m_bools && !m_lists && !m_stringLists && !m_intLists
        && !m_floatLists && !m_paramLists;
}

ParamList& ParamList::NestedList(const StringT<char>& name)
{
    return Ensure(m_lists)[name];
}

void ParamList::LoadFromJsonValue(const Json::Value& object)
{
    const Json::Value::ObjectType* members = object.GetMembers();
    if (!members)
        return;
    for (const auto& [name, member] : *members) {
        if (name.empty())
            continue;
        switch (member.GetType()) {
        case Json::Value::Type::Bool:
            SetBool(name, member.AsBool());
            break;
        case Json::Value::Type::Int:
            SetInt(name, member.AsInt());
            break;
        case Json::Value::Type::Real:
            SetFloat(name, member.AsFloatNoDefault());
            break;
        case Json::Value::Type::String:
            SetString(name, member.AsString());
            break;
        case Json::Value::Type::Array:
            LoadListFromJsonValue(name, member);
            break;
        case Json::Value::Type::Object:
            NestedList(name).LoadFromJsonValue(member);
            break;
        default:
            break;
        }
    }
}

void ParamList::LoadListFromJsonValue(const StringT<char>& name, const Json::Value& array)
{
    const Json::Value::ArrayType* elements = array.GetElements();
    if (name.empty() || !elements)
        return;
    for (const Json::Value& element : *elements) {
        switch (element.GetType()) {
        case Json::Value::Type::String:
            Ensure(m_stringLists)[name].push_back(element.AsString());
            break;
        case Json::Value::Type::Int:
            Ensure(m_intLists)[name].push_back(element.AsInt());
            break;
        case Json::Value::Type::Real:
            Ensure(m_floatLists)[name].push_back(element.AsFloatNoDefault());
            break;
        case Json::Value::Type::Object: {
            // Filled in place: the element may be deep, and a copy would cost twice.
            std::vector<ParamList>& lists = Ensure(m_paramLists)[name];
            lists.emplace_back();
            lists.back().LoadFromJsonValue(element);
            break;
        }
        default:
            break;
        }
    }
}

void ParamList::LoadFromJsonObject(const JsonObject* object)
{
    const JsonObjectCollection* collection = object ? object->AsObject() : nullptr;
    if (!collection)
        return;
    for (const JsonObjectCollection::Entry& entry : collection->GetMembers()) {
        const JsonObject* member = entry.value;
        if (!member || entry.name->empty())
            continue;
        const StringT<char> name = entry.name->ToString();
        switch (member->GetType()) {
        case JsonType::Bool:
            SetBool(name, member->ToBool());
            break;
        case JsonType::Int:
        case JsonType::Int64:
            SetInt(name, member->ToInt());
            break;
        case JsonType::Float:
            SetFloat(name, member->ToFloat());
            break;
        case JsonType::String:
        case JsonType::ObjectId:
            SetString(name, member->ToString());
            break;
        case JsonType::Array:
            LoadListFromJsonObject(name, member->AsArray());
            break;
        case JsonType::Object: {
            // Unlike the other loader, an earlier nested list is discarded.
            ParamList& nested = NestedList(name);
            nested = ParamList();
            nested.LoadFromJsonObject(member);
            break;
        }
        default:
            break;
        }
    }
}

void ParamList::LoadListFromJsonObject(const StringT<char>& name, const JsonArrayCollection* array)
{
    if (name.empty() || !array || array->IsEmpty())
        return;
    for (const auto& item : array->GetItems()) {
        if (!item)
            continue;
        switch (item->GetType()) {
        case JsonType::Int:
        case JsonType::Int64:
            Ensure(m_intLists)[name].push_back(item->ToInt());
            break;
        case JsonType::Float:
            Ensure(m_floatLists)[name].push_back(item->ToFloat());
            break;
        case JsonType::String:
            Ensure(m_stringLists)[name].push_back(item->ToString());
            break;
        case JsonType::Object: {
            std::vector<ParamList>& lists = Ensure(m_paramLists)[name];
            lists.emplace_back();
            lists.back().LoadFromJsonObject(item);
            break;
        }
        default:
            break;
        }
    }
}

}
