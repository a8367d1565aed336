#include "engine/json/JsonArrayCollection.h"

#include "engine/json/JsonArena.h"

#include <cstring>

namespace Kest {

std::unique_ptr<JsonArrayCollection> JsonArrayCollection::Create()
{
    auto* arena = new JsonArena();
    JsonArrayCollection* root = arena->NewRoot<JsonArrayCollection>(arena);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonArrayCollection>(root);
}

JsonArrayCollection::~JsonArrayCollection()
{
    // Only stand-alone arrays ever run their destructor; nodes of a tree go
    // with the tree's arena.
    if ((m_flags & FlagOwnsArena) != 0)
        delete m_arena;
}

JsonArena& JsonArrayCollection::Arena()
{
    if (m_arena == nullptr) {
        m_arena = new JsonArena();
        m_flags |= FlagOwnsArena;
    }
    return *m_arena;
}

JsonObject* JsonArrayCollection::Append(std::unique_ptr<JsonObject> item)
{
    if (!item)
        return nullptr;
    JsonObject* stored = Adopt(std::move(item), Arena());
    AppendNode(stored);
    return stored;
}

JsonArrayCollection* JsonArrayCollection::Append(std::unique_ptr<JsonArrayCollection> item)
{
    JsonObject* stored = Append(std::unique_ptr<JsonObject>(std::move(item)));
    return stored != nullptr ? stored->AsArray() : nullptr;
}

JsonObjectCollection* JsonArrayCollection::Append(std::unique_ptr<JsonObjectCollection> item)
{
    JsonObject* stored = Append(std::unique_ptr<JsonObject>(std::move(item)));
    return stored != nullptr ? stored->AsObject() : nullptr;
}

// Out of line: in the header the object class is not complete yet, and the
// conversion to the base pointer must not be decided there.
JsonObjectCollection* JsonArrayCollection::AddObject(std::unique_ptr<JsonObjectCollection> object)
{
    return Append(std::move(object));
}

JsonObject* JsonArrayCollection::GetAt(int32_t index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    return m_value.items[index];
}

void JsonArrayCollection::Reserve(int32_t count)
{
    if (count <= m_capacity)
        return;
    // The old list stays in the arena as garbage until the tree goes.
    auto** items = static_cast<JsonObject**>(Arena().Allocate(sizeof(JsonObject*) * static_cast<size_t>(count)));
    if (m_count > 0)
        std::memcpy(items, m_value.items, sizeof(JsonObject*) * static_cast<size_t>(m_count));
    m_value.items = items;
    m_capacity = count;
}

void JsonArrayCollection::AppendNode(JsonObject* node)
{
    if (m_count == m_capacity)
        Reserve(m_capacity < 4 ? 4 : m_capacity * 2);
    m_value.items[m_count++] = node;
}

void JsonArrayCollection::SetItems(JsonObject** items, int32_t count)
{
    m_value.items = items;
    m_count = count;
    m_capacity = count;
}

}
