#include "engine/json/JsonObjectCollection.h"

namespace Kest {

namespace {

// The index starts as an ordinary hash map of 8 buckets, growing at a load of 1.
constexpr size_t kInitialBuckets = 8;

std::string_view ToKey(StringViewT<char> name)
{
    return std::string_view(name.data(), static_cast<size_t>(name.size()));
}

}

StringViewT<char> JsonObjectCollection::Entry::GetNameView() const
{
    return StringViewT<char>(name->data(), name->size());
}

JsonObjectCollection::Iterator::Iterator(const Entry* current, const Entry* end)
    : m_current(current)
    , m_end(end)
{
}

const StringT<char>& JsonObjectCollection::Iterator::GetName() const
{
    return m_current != m_end ? *m_current->name : EmptyText();
}

JsonObject* JsonObjectCollection::Iterator::GetValue() const
{
    return m_current != m_end ? m_current->value.get() : nullptr;
}

JsonObjectCollection::Iterator& JsonObjectCollection::Iterator::operator++()
{
    if (m_current != m_end)
        ++m_current;
    return *this;
}

size_t JsonObjectCollection::NameHash::operator()(std::string_view name) const
{
    return HashText(StringViewT<char>(name.data(), static_cast<int32_t>(name.size())));
}

std::unique_ptr<JsonObjectCollection> JsonObjectCollection::Create()
{
    return std::make_unique<JsonObjectCollection>();
}

JsonObjectCollection::JsonObjectCollection()
    : JsonObject(JsonType::Object)
    , m_index(kInitialBuckets)
{
    m_index.max_load_factor(1.0f);
}

JsonObjectCollection::~JsonObjectCollection()
{
    // The index views names owned by the members: drop it first.
    m_index.clear();
}

std::unique_ptr<JsonObject> JsonObjectCollection::Clone() const
{
    auto copy = Create();
    copy->m_members.reserve(m_members.size());
    for (const Entry& member : m_members)
        copy->Insert(member.GetNameView(), member.value->Clone());
    return copy;
}

JsonObject* JsonObjectCollection::Find(StringViewT<char> name) const
{
    const auto found = m_index.find(ToKey(name));
    return found != m_index.end() ? found->second : nullptr;
}

JsonArrayCollection* JsonObjectCollection::FindArray(StringViewT<char> name) const
{
    JsonObject* value = Find(name);
    return value != nullptr ? value->AsArray() : nullptr;
}

JsonObjectCollection* JsonObjectCollection::FindObject(StringViewT<char> name) const
{
    JsonObject* value = Find(name);
    return value != nullptr ? value->AsObject() : nullptr;
}

StringT<char> JsonObjectCollection::GetString(StringViewT<char> name, const StringT<char>& defaultText) const
{
    const JsonObject* value = Find(name);
    return value != nullptr ? value->ToString() : defaultText;
}

JsonObject* JsonObjectCollection::Insert(StringViewT<char> name, std::unique_ptr<JsonObject> value)
{
    if (!value)
        return nullptr;
    JsonObject* stored = value.get();
    const auto found = m_index.find(ToKey(name));
    if (found == m_index.end()) {
        Entry entry;
        entry.name = std::make_unique<StringT<char>>(name.data(), name.size());
        entry.value = std::move(value);
        m_members.push_back(std::move(entry));
        const StringT<char>& ownName = *m_members.back().name;
        m_index.emplace(std::string_view(ownName.data(), static_cast<size_t>(ownName.size())), stored);
        return stored;
    }
    // Replacing keeps the member's place; the old value dies here.
    const int32_t index = FindMemberIndex(ToKey(name));
    m_members[static_cast<size_t>(index)].value = std::move(value);
    found->second = stored;
    return stored;
}

JsonArrayCollection* JsonObjectCollection::Insert(StringViewT<char> name, std::unique_ptr<JsonArrayCollection> value)
{
    JsonArrayCollection* stored = value.get();
    return Insert(name, std::unique_ptr<JsonObject>(std::move(value))) != nullptr ? stored : nullptr;
}

JsonObjectCollection* JsonObjectCollection::Insert(StringViewT<char> name, std::unique_ptr<JsonObjectCollection> value)
{
    JsonObjectCollection* stored = value.get();
    return Insert(name, std::unique_ptr<JsonObject>(std::move(value))) != nullptr ? stored : nullptr;
}

std::unique_ptr<JsonObject> JsonObjectCollection::Remove(StringViewT<char> name)
{
    const std::string_view key = ToKey(name);
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    const int32_t index = FindMemberIndex(key);
    // The key views the member's name: unlink it before the member goes.
    m_index.erase(found);
    auto member = m_members.begin() + index;
    std::unique_ptr<JsonObject> value = std::move(member->value);
    m_members.erase(member);
    return value;
}

std::unique_ptr<JsonObject> JsonObjectCollection::RemoveValue(JsonObject* value)
{
    if (value == nullptr)
        return nullptr;
    for (auto member = m_members.begin(); member != m_members.end(); ++member) {
        if (member->value.get() != value)
            continue;
        m_index.erase(std::string_view(member->name->data(), static_cast<size_t>(member->name->size())));
        std::unique_ptr<JsonObject> taken = std::move(member->value);
        m_members.erase(member);
        return taken;
    }
    return nullptr;
}

void JsonObjectCollection::Clear()
{
    m_index.clear();
    m_members.clear();
}

JsonObjectCollection::Iterator JsonObjectCollection::begin() const
{
    const Entry* first = m_members.data();
    return Iterator(first, first + m_members.size());
}

JsonObjectCollection::Iterator JsonObjectCollection::end() const
{
    const Entry* last = m_members.data() + m_members.size();
    return Iterator(last, last);
}

int32_t JsonObjectCollection::FindMemberIndex(std::string_view name) const
{
    for (size_t i = 0; i < m_members.size(); ++i) {
        const StringT<char>& memberName = *m_members[i].name;
        if (std::string_view(memberName.data(), static_cast<size_t>(memberName.size())) == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t HashTextPair(const char* first, const char* second)
{
    return HashText(first != nullptr ? first : "") ^ HashText(second != nullptr ? second : "");
}

}
