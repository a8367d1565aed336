#pragma once

#include "engine/json/JsonObjectCollection.h"

#include <functional>

namespace Kest {

// Visits the members of an object whose values are arrays, skipping all
// others; for each it yields the member's name and a getter for its list.
// Settings readers walk maps from names to lists with it:
//
//   for (const auto& member : JsonArrayMemberIterator::Over(groups))
//       Register(member.GetName(), member.getArray());
class JsonArrayMemberIterator {
public:
    struct Member {
        // The shared empty text for a member without a name and past the end.
        const JsonText* name { &JsonObject::EmptyText() };
        // The member's value when it is an array, else null; null past the end.
        std::function<JsonArrayCollection*()> getArray { [] { return static_cast<JsonArrayCollection*>(nullptr); } };

        const JsonText& GetName() const { return *name; }
    };

    struct Range {
        JsonObjectCollection::Iterator first;
        JsonObjectCollection::Iterator last;

        JsonArrayMemberIterator begin() const { return JsonArrayMemberIterator(first, last); }
        JsonArrayMemberIterator end() const { return JsonArrayMemberIterator(last, last); }
    };

    // Over one collection's members; a null collection gives an empty range.
    static Range Over(const JsonObjectCollection* collection);

    // Placed on the first array member at or after begin, or at end.
    JsonArrayMemberIterator(JsonObjectCollection::Iterator begin, JsonObjectCollection::Iterator end);

    // Steps to the next array member; nothing at the end.
    void Advance();
    bool IsAtEnd() const { return m_position == m_end; }

    const Member& operator*() const { return m_member; }
    const Member* operator->() const { return &m_member; }
    JsonArrayMemberIterator& operator++()
    {
        Advance();
        return *this;
    }
    // By position only.
    bool operator==(const JsonArrayMemberIterator& other) const { return m_position == other.m_position; }
    bool operator!=(const JsonArrayMemberIterator& other) const { return m_position != other.m_position; }

private:
    bool CurrentIsArray() const;
    void LoadCurrent();

    JsonObjectCollection::Iterator m_position;
    JsonObjectCollection::Iterator m_end;
    Member m_member;
};

}
