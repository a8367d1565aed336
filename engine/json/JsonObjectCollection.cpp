#include "engine/json/JsonObjectCollection.h"

#include "engine/json/JsonArena.h"

#include <cstring>

namespace Kest {

namespace {

// Empty texts may hold no storage at all: memcmp must not see their null data.
bool SameName(const JsonText& memberName, StringViewT<char> name)
{
    return memberName.size() == name.size()
        && (name.size() == 0 || std::memcmp(memberName.data(), name.data(), static_cast<size_t>(name.size())) == 0);
}

bool SameName(const JsonText* first, const JsonText* second)
{
    // Names of one read are shared, so equal names are mostly the same record.
    return first == second
        || (first->GetHash() == second->GetHash() && SameName(*first, second->View()));
}

}

JsonObjectCollection::Iterator::Iterator(const Entry* current, const Entry* end)
    : m_current(current)
    , m_end(end)
{
}

const JsonText& JsonObjectCollection::Iterator::GetName() const
{
    return m_current != m_end ? *m_current->name : EmptyText();
}

JsonObject* JsonObjectCollection::Iterator::GetValue() const
{
    return m_current != m_end ? m_current->value : nullptr;
}

JsonObjectCollection::Iterator& JsonObjectCollection::Iterator::operator++()
{
    if (m_current != m_end)
        ++m_current;
    return *this;
}

std::unique_ptr<JsonObjectCollection> JsonObjectCollection::Create()
{
    auto* arena = new JsonArena();
    JsonObjectCollection* root = arena->NewRoot<JsonObjectCollection>(arena);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObjectCollection>(root);
}

JsonObjectCollection::~JsonObjectCollection()
{
    // Only stand-alone objects ever run their destructor; nodes of a tree go
    // with the tree's arena.
    if ((m_flags & FlagOwnsArena) != 0)
        delete m_arena;
}

JsonArena& JsonObjectCollection::Arena()
{
    if (m_arena == nullptr) {
        m_arena = new JsonArena();
        m_flags |= FlagOwnsArena;
    }
    return *m_arena;
}

JsonObject* JsonObjectCollection::Find(StringViewT<char> name) const
{
    const int32_t index = FindMemberIndex(name);
    return index >= 0 ? Members()[index].value : nullptr;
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
    JsonArena& arena = Arena();
    // The name is looked up and copied before the value's tree goes: it may
    // live in that tree.
    const int32_t index = FindMemberIndex(name);
    const JsonText* newName = index < 0 ? arena.NewName(name.data(), name.size()) : nullptr;
    JsonObject* stored = Adopt(std::move(value), arena);
    if (index >= 0) {
        // Replacing keeps the member's place.
        Members()[index].value = stored;
        return stored;
    }
    if (m_count == m_capacity)
        Reserve(m_capacity < 4 ? 4 : m_capacity * 2);
    Members()[m_count++] = Entry { MemberName(newName), stored };
    IndexLastMember();
    return stored;
}

JsonArrayCollection* JsonObjectCollection::Insert(StringViewT<char> name, std::unique_ptr<JsonArrayCollection> value)
{
    JsonObject* stored = Insert(name, std::unique_ptr<JsonObject>(std::move(value)));
    return stored != nullptr ? stored->AsArray() : nullptr;
}

JsonObjectCollection* JsonObjectCollection::Insert(StringViewT<char> name, std::unique_ptr<JsonObjectCollection> value)
{
    JsonObject* stored = Insert(name, std::unique_ptr<JsonObject>(std::move(value)));
    return stored != nullptr ? stored->AsObject() : nullptr;
}

void JsonObjectCollection::InsertMember(const JsonText* name, JsonObject* value)
{
    const int32_t index = FindMemberIndex(name);
    if (index >= 0) {
        Members()[index].value = value;
        return;
    }
    if (m_count == m_capacity)
        Reserve(m_capacity < 4 ? 4 : m_capacity * 2);
    Members()[m_count++] = Entry { MemberName(name), value };
    IndexLastMember();
}

std::unique_ptr<JsonObject> JsonObjectCollection::TakeAt(int32_t index)
{
    Entry* members = Members();
    // The value stays in this tree's memory, so the caller gets a tree of its own.
    std::unique_ptr<JsonObject> taken(members[index].value->CopyInto(*new JsonArena(), true));
    std::memmove(members + index, members + index + 1, sizeof(Entry) * static_cast<size_t>(m_count - index - 1));
    --m_count;
    // Later members moved down, so their index cells are stale.
    RebuildIndex();
    return taken;
}

std::unique_ptr<JsonObject> JsonObjectCollection::Remove(StringViewT<char> name)
{
    const int32_t index = FindMemberIndex(name);
    return index >= 0 ? TakeAt(index) : nullptr;
}

std::unique_ptr<JsonObject> JsonObjectCollection::RemoveValue(JsonObject* value)
{
    if (value == nullptr)
        return nullptr;
    for (int32_t i = 0; i < m_count; ++i) {
        if (Members()[i].value == value)
            return TakeAt(i);
    }
    return nullptr;
}

void JsonObjectCollection::Clear()
{
    m_count = 0;
    m_slotCount = 0;
    m_slots = nullptr;
}

void JsonObjectCollection::Reserve(int32_t count)
{
    if (count <= m_capacity)
        return;
    // The old list stays in the arena as garbage until the tree goes.
    auto* members = static_cast<Entry*>(Arena().Allocate(sizeof(Entry) * static_cast<size_t>(count)));
    if (m_count > 0)
        std::memcpy(static_cast<void*>(members), Members(), sizeof(Entry) * static_cast<size_t>(m_count));
    m_value.members = members;
    m_capacity = count;
}

JsonObjectCollection::Iterator JsonObjectCollection::begin() const
{
    const Entry* first = Members();
    return Iterator(first, first + m_count);
}

JsonObjectCollection::Iterator JsonObjectCollection::end() const
{
    const Entry* last = Members() + m_count;
    return Iterator(last, last);
}

int32_t JsonObjectCollection::FindMemberIndex(StringViewT<char> name) const
{
    const Entry* members = Members();
    if (m_slotCount == 0) {
        for (int32_t i = 0; i < m_count; ++i) {
            if (SameName(*members[i].name, name))
                return i;
        }
        return -1;
    }
    const uint32_t hash = HashText(name);
    const uint32_t mask = static_cast<uint32_t>(m_slotCount) - 1;
    for (uint32_t cell = hash & mask;; cell = (cell + 1) & mask) {
        const Slot& slot = m_slots[cell];
        if (slot.member < 0)
            return -1;
        if (slot.hash == hash && SameName(*members[slot.member].name, name))
            return slot.member;
    }
}

int32_t JsonObjectCollection::FindMemberIndex(const JsonText* name) const
{
    const Entry* members = Members();
    if (m_slotCount == 0) {
        for (int32_t i = 0; i < m_count; ++i) {
            if (SameName(members[i].name.get(), name))
                return i;
        }
        return -1;
    }
    const uint32_t hash = name->GetHash();
    const uint32_t mask = static_cast<uint32_t>(m_slotCount) - 1;
    for (uint32_t cell = hash & mask;; cell = (cell + 1) & mask) {
        const Slot& slot = m_slots[cell];
        if (slot.member < 0)
            return -1;
        if (slot.hash == hash && SameName(members[slot.member].name.get(), name))
            return slot.member;
    }
}

void JsonObjectCollection::IndexLastMember()
{
    if (m_count <= IndexThreshold)
        return;
    if (m_slotCount == 0 || m_count * 2 > m_slotCount) {
        RebuildIndex();
        return;
    }
    PlaceInIndex(Members()[m_count - 1].name->GetHash(), m_count - 1);
}

void JsonObjectCollection::RebuildIndex()
{
    if (m_count <= IndexThreshold) {
        m_slotCount = 0;
        m_slots = nullptr;
        return;
    }
    int32_t size = 32;
    while (size < m_count * 2)
        size *= 2;
    // A table too small for the members is left in the arena as garbage.
    if (size > m_slotCount)
        m_slots = static_cast<Slot*>(Arena().Allocate(sizeof(Slot) * static_cast<size_t>(size)));
    m_slotCount = size;
    for (int32_t i = 0; i < size; ++i)
        m_slots[i] = Slot();
    const Entry* members = Members();
    for (int32_t i = 0; i < m_count; ++i)
        PlaceInIndex(members[i].name->GetHash(), i);
}

void JsonObjectCollection::PlaceInIndex(uint32_t hash, int32_t member)
{
    const uint32_t mask = static_cast<uint32_t>(m_slotCount) - 1;
    uint32_t cell = hash & mask;
    while (m_slots[cell].member >= 0)
        cell = (cell + 1) & mask;
    m_slots[cell] = Slot { hash, member };
}

uint32_t HashTextPair(const char* first, const char* second)
{
    return HashText(first != nullptr ? first : "") ^ HashText(second != nullptr ? second : "");
}

}
