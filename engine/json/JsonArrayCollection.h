#pragma once

#include "engine/json/JsonObject.h"

#include <memory>
#include <span>

namespace Kest {

// An ordered list of values (type 7), all in the array's tree.
class JsonArrayCollection : public JsonObject {
public:
    // A new tree whose root is an empty array.
    static std::unique_ptr<JsonArrayCollection> Create();

    // A stand-alone empty array (a default held by value); it makes memory of
    // its own when something is appended.
    JsonArrayCollection() : JsonObject(JsonType::Array) { }
    // An empty array in a tree's arena.
    explicit JsonArrayCollection(JsonArena* arena) : JsonObject(JsonType::Array), m_arena(arena) { }
    ~JsonArrayCollection();

    char OpeningChar() const { return '['; }
    char ClosingChar() const { return ']'; }

    // Copies the item's tree into this array's tree and returns the copy as
    // stored (the given tree is freed, so pointers into it are not valid
    // afterwards); a null item is not stored and gives null.
    JsonObject* Append(std::unique_ptr<JsonObject> item);
    JsonArrayCollection* Append(std::unique_ptr<JsonArrayCollection> item);
    JsonObjectCollection* Append(std::unique_ptr<JsonObjectCollection> item);
    // Append for the object records that savers build one by one: the stored
    // object, or null (nothing appended) for a null object. A failing append
    // frees the object and lets the failure through.
    JsonObjectCollection* AddObject(std::unique_ptr<JsonObjectCollection> object);

    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // The item at the index, or null outside 0..count-1.
    JsonObject* GetAt(int32_t index) const;
    // Forgets all items (their memory goes with the tree).
    void Clear() { m_count = 0; }
    // Makes room for this many items in all, so that filling the array does
    // not regrow its list.
    void Reserve(int32_t count);

    std::span<JsonObject* const> GetItems() const { return { m_value.items, static_cast<size_t>(m_count) }; }

private:
    friend class JsonObject;
    friend class JsonTextReader;
    friend class JsonBinaryReader;

    // The arena new items go to, made on first use for a stand-alone array.
    JsonArena& Arena();
    // Adds a node that already lives in this array's arena.
    void AppendNode(JsonObject* node);
    // Takes over a list of count nodes, carved from the arena at its exact size.
    void SetItems(JsonObject** items, int32_t count);

    int32_t m_capacity { 0 };
    JsonArena* m_arena { nullptr };
};

}
