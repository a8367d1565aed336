#pragma once

#include "engine/json/JsonObject.h"

#include <memory>
#include <span>

namespace Kest {

// Named members (type 8) that keep their insertion order and are found by name
// (a plain scan while the object is small, a hash index above that). Names are
// compared byte for byte (case-sensitive, by length, so an embedded zero byte
// counts). Members, names and values all live in the object's tree.
class JsonObjectCollection : public JsonObject {
public:
    // A member's name in the tree's memory. It is used like a handle that is
    // never null (get, ->, *, bool), which lets walkers treat every entry alike.
    class MemberName {
    public:
        MemberName() = default;
        explicit MemberName(const JsonText* text) : m_text(text) { }

        const JsonText* get() const { return m_text; }
        const JsonText* operator->() const { return m_text; }
        const JsonText& operator*() const { return *m_text; }
        explicit operator bool() const { return true; }

    private:
        const JsonText* m_text { &JsonText::Empty() };
    };

    struct Entry {
        MemberName name;
        JsonObject* value { nullptr };

        const JsonText& GetName() const { return *name; }
        StringViewT<char> GetNameView() const { return name->View(); }
    };

    // Member cursor: visits the members in order. Past the last member the name
    // is the shared empty text and the value null.
    class Iterator {
    public:
        Iterator() = default;
        Iterator(const Entry* current, const Entry* end);

        const JsonText& GetName() const;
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

    // A new tree whose root is an empty object.
    static std::unique_ptr<JsonObjectCollection> Create();

    // A stand-alone empty object (a default held by value); it makes memory of
    // its own when a member is inserted.
    JsonObjectCollection() : JsonObject(JsonType::Object) { }
    // An empty object in a tree's arena.
    explicit JsonObjectCollection(JsonArena* arena) : JsonObject(JsonType::Object), m_arena(arena) { }
    ~JsonObjectCollection();

    char OpeningChar() const { return '{'; }
    char ClosingChar() const { return '}'; }

    // The member's value, or null.
    JsonObject* Find(StringViewT<char> name) const;
    // The member only if it is an array / an object, else null.
    JsonArrayCollection* FindArray(StringViewT<char> name) const;
    JsonObjectCollection* FindObject(StringViewT<char> name) const;
    // The member's ToString text, or the default when the member is missing.
    StringT<char> GetString(StringViewT<char> name, const StringT<char>& defaultText) const;

    // Insert-or-replace: a new name is appended; an existing name keeps its
    // place and takes the new value. The value's tree is copied into this
    // object's tree and freed (pointers into it are not valid afterwards); the
    // copy is returned. A null value changes nothing and gives null.
    JsonObject* Insert(StringViewT<char> name, std::unique_ptr<JsonObject> value);
    JsonArrayCollection* Insert(StringViewT<char> name, std::unique_ptr<JsonArrayCollection> value);
    JsonObjectCollection* Insert(StringViewT<char> name, std::unique_ptr<JsonObjectCollection> value);

    // Takes the member out (later members move down) and gives its value as a
    // tree of its own; null when absent.
    std::unique_ptr<JsonObject> Remove(StringViewT<char> name);
    // The same for the member holding this value; null when no member holds it.
    std::unique_ptr<JsonObject> RemoveValue(JsonObject* value);
    // Forgets all members (their memory goes with the tree).
    void Clear();
    // Makes room for this many members in all, so that filling the object
    // does not regrow its member list.
    void Reserve(int32_t count);

    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    std::span<const Entry> GetMembers() const { return { Members(), static_cast<size_t>(m_count) }; }

    Iterator begin() const;
    Iterator end() const;

private:
    friend class JsonObject;
    friend class JsonTextReader;
    friend class JsonBinaryReader;

    // One cell of the open-addressing name index: the name's hash and the
    // position of its member, or -1 for an empty cell.
    struct Slot {
        uint32_t hash { 0 };
        int32_t member { -1 };
    };

    // Objects up to this many members are searched by a plain scan, which is
    // cheaper than hashing for the small records that make up most trees.
    static constexpr int32_t IndexThreshold = 16;

    Entry* Members() const { return static_cast<Entry*>(m_value.members); }
    // The arena new members go to, made on first use for a stand-alone object.
    JsonArena& Arena();
    // Insert-or-replace of a value and a name already in this object's arena.
    void InsertMember(const JsonText* name, JsonObject* value);
    // Index of the member holding this name, or -1.
    int32_t FindMemberIndex(StringViewT<char> name) const;
    int32_t FindMemberIndex(const JsonText* name) const;
    // Adds the last member to the index, building or growing it as needed.
    void IndexLastMember();
    // Rebuilds the index from the members (or drops it for a small object).
    void RebuildIndex();
    void PlaceInIndex(uint32_t hash, int32_t member);
    std::unique_ptr<JsonObject> TakeAt(int32_t index);

    int32_t m_capacity { 0 };
    // Cells of the index: 0 while the object is small; otherwise a power of
    // two, kept at most half full.
    int32_t m_slotCount { 0 };
    Slot* m_slots { nullptr };
    JsonArena* m_arena { nullptr };
};

// Hash of keys made of two texts (the resource manager's mount keys): the
// string hash of each text up to its first zero character, combined by XOR.
// An empty or null text contributes 5381.
uint32_t HashTextPair(const char* first, const char* second);

}
