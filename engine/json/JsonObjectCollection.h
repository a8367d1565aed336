#pragma once

#include "engine/json/JsonObject.h"

#include <memory>
#include <vector>

namespace Kest {

// Named members (type 8) that keep their insertion order and are found by name
// (a plain scan while the object is small, a hash index above that). Names are
// compared byte for byte (case-sensitive, by length, so an embedded zero byte
// counts).
class JsonObjectCollection : public JsonObject {
public:
    // A member's name, kept in the entry itself so that a short name costs no
    // heap block. It is used like an owning handle that is never null
    // (get, ->, *, bool), which lets walkers treat every entry alike.
    class MemberName {
    public:
        MemberName() = default;
        explicit MemberName(StringViewT<char> text) : m_text(text.data(), text.size()) { }

        const StringT<char>* get() const { return &m_text; }
        const StringT<char>* operator->() const { return &m_text; }
        const StringT<char>& operator*() const { return m_text; }
        explicit operator bool() const { return true; }

    private:
        StringT<char> m_text;
    };

    struct Entry {
        MemberName name;
        std::unique_ptr<JsonObject> value;

        StringViewT<char> GetNameView() const { return StringViewT<char>(name->data(), name->size()); }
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
    // Makes room for this many members in all, so that filling the object
    // does not regrow its member list.
    void Reserve(int32_t count);

    int32_t GetCount() const { return static_cast<int32_t>(m_members.size()); }
    bool IsEmpty() const { return m_members.empty(); }
    const std::vector<Entry>& GetMembers() const { return m_members; }

    Iterator begin() const;
    Iterator end() const;

private:
    // One cell of the open-addressing name index: the name's hash and the
    // position of its member, or -1 for an empty cell.
    struct Slot {
        uint32_t hash { 0 };
        int32_t member { -1 };
    };

    // Objects up to this many members are searched by a plain scan, which is
    // cheaper than hashing for the small records that make up most trees.
    static constexpr int32_t IndexThreshold = 16;

    // Index of the member holding this name in the member vector, or -1.
    int32_t FindMemberIndex(StringViewT<char> name) const;
    // Adds the last member to the index, building or growing it as needed.
    void IndexLastMember();
    // Rebuilds the index from the members (or drops it for a small object).
    void RebuildIndex();
    void PlaceInIndex(uint32_t hash, int32_t member);

    std::vector<Entry> m_members;
    // Empty while the object is small; otherwise a power-of-two table kept at
    // most half full.
    std::vector<Slot> m_slots;
};

// Hash of keys made of two texts (the resource manager's mount keys): the
// string hash of each text up to its first zero character, combined by XOR.
// An empty or null text contributes 5381.
uint32_t HashTextPair(const char* first, const char* second);

}
