#pragma once

#include "engine/json/JsonObjectCollection.h"

namespace Kest {

// Visits the members of an object whose values are objects, skipping all
// others; for each it yields the member's name and an accessor for its value.
//
//   for (const auto& item : JsonObjectIterator::Over(settings))
//       Load(item.GetName(), item.accessor());
class JsonObjectIterator {
public:
    // Callable without arguments giving the member's value as an object (null
    // when the value is not one).
    class Accessor {
    public:
        Accessor() = default;
        explicit Accessor(JsonObject* value) : m_value(value) { }
        JsonObjectCollection* operator()() const { return m_value != nullptr ? m_value->AsObject() : nullptr; }

    private:
        JsonObject* m_value { nullptr };
    };

    struct Item {
        const JsonText* name { &JsonObject::EmptyText() };
        Accessor accessor;

        const JsonText& GetName() const { return *name; }
        JsonObjectCollection* GetObject() const { return accessor(); }
    };

    struct Range {
        JsonObjectCollection::Iterator first;
        JsonObjectCollection::Iterator last;

        JsonObjectIterator begin() const { return JsonObjectIterator(first, last); }
        JsonObjectIterator end() const { return JsonObjectIterator(last, last); }
    };

    // Over one collection's members; a null collection gives an empty range.
    static Range Over(const JsonObjectCollection* collection);

    JsonObjectIterator(JsonObjectCollection::Iterator begin, JsonObjectCollection::Iterator end);

    // Steps to the next object member; nothing at the end.
    void Next();
    bool IsAtEnd() const { return m_position == m_end; }
    const Item& GetCurrent() const { return m_item; }

    const Item& operator*() const { return m_item; }
    const Item* operator->() const { return &m_item; }
    JsonObjectIterator& operator++()
    {
        Next();
        return *this;
    }
    bool operator==(const JsonObjectIterator& other) const { return m_position == other.m_position; }
    bool operator!=(const JsonObjectIterator& other) const { return m_position != other.m_position; }

private:
    bool CurrentIsObject() const;
    void SetCurrentItem();

    JsonObjectCollection::Iterator m_position;
    JsonObjectCollection::Iterator m_end;
    Item m_item;
};

}
