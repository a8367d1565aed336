#pragma once

#include "engine/json/JsonObject.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kest {

// Named members (type 8) that keep their insertion order and are found by name
// through a hash index. Names are compared byte for byte (case-sensitive, by
// length, so an embedded zero byte counts).
class JsonObjectCollection : public JsonObject {
public:
    struct Entry {
        // On the heap so that the characters the index views never move when
        // the member vector grows.
        std::unique_ptr<StringT<char>> name;
        std::unique_ptr<JsonObject> value;

        StringViewT<char> GetNameView() const;
    };

    // Member cursor: visits the members in order. Past the last member the name
    // is the shared empty text and the value null.
    class Iterator {
    public:
        Iterator() = default;
        Iterator(const Entry* current, const Entry* end);

        const StringT<char>& GetName() const;
        JsonObject* GetValue() const;
        bool IsAtEnd() const { return m_current == m_end; }

        Iterator& operator++();
        const Iterator& operator*() const { return *this; }
        bool operator==(const Iterator& other) const { return m_current == other.m_current; }
        bool operator!=(const Iterator& other) const { return m_current != other.m_current; }

    private:
        const Entry* m_current { nullptr };
        const Entry* m_end { nullptr };
    };

    static std::unique_ptr<JsonObjectCollection> Create();

    JsonObjectCollection();
    ~JsonObjectCollection() override;

    char OpeningChar() const override { return '{'; }
    char ClosingChar() const override { return '}'; }
    std::unique_ptr<JsonObject> Clone() const override;

    // The member's value, or null.
    JsonObject* Find(StringViewT<char> name) const;
    // The member only if it is an array / an object, else null.
    JsonArrayCollection* FindArray(StringViewT<char> name) const;
    JsonObjectCollection* FindObject(StringViewT<char> name) const;
    // The member's ToString text, or the default when the member is missing.
    StringT<char> GetString(StringViewT<char> name, const StringT<char>& defaultText) const;

    // Insert-or-replace: a new name is appended; an existing name keeps its
    // place and its old value is destroyed. A null value changes nothing and
    // gives null; otherwise the stored value is returned.
    JsonObject* Insert(StringViewT<char> name, std::unique_ptr<JsonObject> value);
    JsonArrayCollection* Insert(StringViewT<char> name, std::unique_ptr<JsonArrayCollection> value);
    JsonObjectCollection* Insert(StringViewT<char> name, std::unique_ptr<JsonObjectCollection> value);

    // Takes the member out (later members move down); null when absent.
    std::unique_ptr<JsonObject> Remove(StringViewT<char> name);
    // Takes out the member holding this value; null when no member holds it.
    std::unique_ptr<JsonObject> RemoveValue(JsonObject* value);
    // Destroys all members.
    void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(m_members.size()); }
    bool IsEmpty() const { return m_members.empty(); }
    const std::vector<Entry>& GetMembers() const { return m_members; }

    Iterator begin() const;
    Iterator end() const;

private:
    struct NameHash {
        size_t operator()(std::string_view name) const;
    };

    // Index of the member holding this name in the member vector, or -1.
    int32_t FindMemberIndex(std::string_view name) const;

    std::vector<Entry> m_members;
    // Keys view the characters owned by the members.
    std::unordered_map<std::string_view, JsonObject*, NameHash> m_index;
};

// Hash of keys made of two texts (the resource manager's mount keys): the
// string hash of each text up to its first zero character, combined by XOR.
// An empty or null text contributes 5381.
uint32_t HashTextPair(const char* first, const char* second);

}
