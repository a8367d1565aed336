#pragma once

#include "engine/json/JsonObject.h"

#include <memory>
#include <vector>

namespace Kest {

// An ordered list of owned values (type 7).
class JsonArrayCollection : public JsonObject {
public:
    static std::unique_ptr<JsonArrayCollection> Create();

    JsonArrayCollection() : JsonObject(JsonType::Array) { }
    ~JsonArrayCollection() override;

    char OpeningChar() const override { return '['; }
    char ClosingChar() const override { return ']'; }
    std::unique_ptr<JsonObject> Clone() const override;

    // Takes the item over and returns it as stored; a null item is not stored
    // and gives null.
    JsonObject* Append(std::unique_ptr<JsonObject> item);
    JsonArrayCollection* Append(std::unique_ptr<JsonArrayCollection> item);
    JsonObjectCollection* Append(std::unique_ptr<JsonObjectCollection> item);

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The item at the index, or null outside 0..count-1.
    JsonObject* GetAt(int32_t index) const;
    // Destroys all items.
    void Clear();
    // Makes room for this many items in all, so that filling the array does
    // not regrow its list.
    void Reserve(int32_t count);

    const std::vector<std::unique_ptr<JsonObject>>& GetItems() const { return m_items; }

private:
    std::vector<std::unique_ptr<JsonObject>> m_items;
};

}
