#include "engine/json/JsonObjectCollection.h"

#include <cstring>

namespace Kest {

namespace {

// Empty texts may hold no storage at all: memcmp must not see their null data.
bool SameName(const StringT<char>& memberName, StringViewT<char> name)
{
    return memberName.size() == name.size()
        && (name.size() == 0 || std::memcmp(memberName.data(), name.data(), static_cast<size_t>(name.size())) == 0);
}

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

std::unique_ptr<JsonObjectCollection> JsonObjectCollection::Create()
{
    return std::make_unique<JsonObjectCollection>();
}

JsonObjectCollection::JsonObjectCollection()
    : JsonObject(JsonType::Object)
{
}

JsonObjectCollection::~JsonObjectCollection() = default;

std::unique_ptr<JsonObject> JsonObjectCollection::Clone() const
{
    auto copy = Create();
    copy->m_members.reserve(m_members.size());
    // The names are already unique, so no member needs the replace check.
    for (const Entry& member : m_members) {
        std::unique_ptr<JsonObject> value = member.value->Clone();
        if (value)
            copy->m_members.push_back(Entry { MemberName(member.GetNameView()), std::move(value) });
    }
    copy->RebuildIndex();
    return copy;
}

JsonObject* JsonObjectCollection::Find(StringViewT<char> name) const
{
    const int32_t index = FindMemberIndex(name);
    return index >= 0 ? m_members[static_cast<size_t>(index)].value.get() : nullptr;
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
    const int32_t index = FindMemberIndex(name);
    if (index >= 0) {
        // Replacing keeps the member's place; the old value dies here.
        m_members[static_cast<size_t>(index)].value = std::move(value);
        return stored;
    }
    m_members.push_back(Entry { MemberName(name), std::move(value) });
    IndexLastMember();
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
    const int32_t index = FindMemberIndex(name);
    if (index < 0)
        return nullptr;
    auto member = m_members.begin() + index;
    std::unique_ptr<JsonObject> value = std::move(member->value);
    m_members.erase(member);
    // Later members moved down, so their index cells are stale.
    RebuildIndex();
    return value;
}

std::unique_ptr<JsonObject> JsonObjectCollection::RemoveValue(JsonObject* value)
{
    if (value == nullptr)
        return nullptr;
    for (auto member = m_members.begin(); member != m_members.end(); ++member) {
        if (member->value.get() != value)
            continue;
        std::unique_ptr<JsonObject> taken = std::move(member->value);
        m_members.erase(member);
        RebuildIndex();
        return taken;
    }
    return nullptr;
}

void JsonObjectCollection::Clear()
{
    m_slots.clear();
    m_members.clear();
}

void JsonObjectCollection::Reserve(int32_t count)
{
    if (count > 0)
        m_members.reserve(static_cast<size_t>(count));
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

int32_t JsonObjectCollection::FindMemberIndex(StringViewT<char> name) const
{
    if (m_slots.empty()) {
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (SameName(*m_members[i].name, name))
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    const uint32_t hash = HashText(name);
    const size_t mask = m_slots.size() - 1;
    for (size_t cell = hash & mask;; cell = (cell + 1) & mask) {
        const Slot& slot = m_slots[cell];
        if (slot.member < 0)
            return -1;
        if (slot.hash == hash && SameName(*m_members[static_cast<size_t>(slot.member)].name, name))
            return slot.member;
    }
}

void JsonObjectCollection::IndexLastMember()
{
    const size_t count = m_members.size();
    if (count <= static_cast<size_t>(IndexThreshold))
        return;
    if (m_slots.empty() || count * 2 > m_slots.size()) {
        RebuildIndex();
        return;
    }
    PlaceInIndex(HashText(m_members.back().GetNameView()), static_cast<int32_t>(count - 1));
}

void JsonObjectCollection::RebuildIndex()
{
    const size_t count = m_members.size();
    if (count <= static_cast<size_t>(IndexThreshold)) {
        m_slots.clear();
        return;
    }
    size_t size = 32;
    while (size < count * 2)
        size *= 2;
    m_slots.assign(size, Slot());
    for (size_t i = 0; i < count; ++i)
        PlaceInIndex(HashText(m_members[i].GetNameView()), static_cast<int32_t>(i));
}

void JsonObjectCollection::PlaceInIndex(uint32_t hash, int32_t member)
{
    const size_t mask = m_slots.size() - 1;
    size_t cell = hash & mask;
    while (m_slots[cell].member >= 0)
        cell = (cell + 1) & mask;
    m_slots[cell] = Slot { hash, member };
}

uint32_t HashTextPair(const char* first, const char* second)
{
    return HashText(first != nullptr ? first : "") ^ HashText(second != nullptr ? second : "");
}

}
