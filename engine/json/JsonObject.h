#pragma once

#include "engine/json/Forward.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonText.h"
#include "engine/text/ObjectId.h"
#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace Kest {

// Type codes of tree nodes; readers, writers and callers test these exact values.
enum class JsonType : int32_t {
    Null = 0,
    Bool = 1,
    Int = 2,       // int32
    Int64 = 3,
    Float = 4,     // 32-bit float
    String = 5,    // UTF-8
    ObjectId = 6,
    Array = 7,     // the node is a JsonArrayCollection
    Object = 8,    // the node is a JsonObjectCollection
};

// One node of a JSON document tree: a scalar, or (in the subclasses) an array
// or an object. All nodes of a tree, their lists and texts live in the tree's
// one arena (JsonArena) and go with it at once; a tree travels as an owning
// pointer to its root, and deleting the root frees the whole tree. Other nodes
// are only ever borrowed: pointers into a tree stay valid while the tree lives.
// Not synchronized: a tree belongs to one thread at a time.
class JsonObject {
public:
    // New trees of one node. Joining one to another tree (Insert, Append)
    // copies it into that tree.
    static std::unique_ptr<JsonObject> Create();   // null
    static std::unique_ptr<JsonObject> Create(bool value);
    static std::unique_ptr<JsonObject> Create(int32_t value);
    static std::unique_ptr<JsonObject> Create(int64_t value);
    static std::unique_ptr<JsonObject> Create(float value);
    static std::unique_ptr<JsonObject> Create(StringViewT<char> text);
    static std::unique_ptr<JsonObject> Create(const StringT<char>& text);
    // A null or empty C string gives the empty string.
    static std::unique_ptr<JsonObject> Create(const char* text);
    static std::unique_ptr<JsonObject> Create(const ObjectId& id);

    // Stand-alone nodes outside any tree (defaults and fallbacks held by
    // value). Texts and ids need a tree's memory, so they have no such form.
    JsonObject() { }                             // null
    explicit JsonObject(bool value) : m_type(static_cast<uint8_t>(JsonType::Bool)) { m_value.boolean = value; }
    explicit JsonObject(int32_t value) : m_type(static_cast<uint8_t>(JsonType::Int)) { m_value.int32 = value; }
    explicit JsonObject(int64_t value) : m_type(static_cast<uint8_t>(JsonType::Int64)) { m_value.int64 = value; }
    explicit JsonObject(float value) : m_type(static_cast<uint8_t>(JsonType::Float)) { m_value.real = value; }
    // Would otherwise turn into the bool form.
    explicit JsonObject(const char*) = delete;
    explicit JsonObject(const ObjectId&) = delete;

    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // Nodes are never made one by one on the heap: a tree's nodes come from
    // its arena, and deleting a tree's root frees the arena.
    static void* operator new(std::size_t) = delete;
    static void operator delete(JsonObject* node, std::destroying_delete_t);

    // ' ' for scalars, '[' / ']' for arrays, '{' / '}' for objects.
    char OpeningChar() const;
    char ClosingChar() const;
    // Deep copy as a new tree; object members keep their order.
    std::unique_ptr<JsonObject> Clone() const;

    JsonType GetType() const { return static_cast<JsonType>(m_type); }
    bool IsNull() const { return GetType() == JsonType::Null; }
    bool IsNumber() const { return GetType() == JsonType::Int || GetType() == JsonType::Int64 || GetType() == JsonType::Float; }
    bool IsString() const { return GetType() == JsonType::String; }
    bool IsArray() const { return GetType() == JsonType::Array; }
    bool IsObject() const { return GetType() == JsonType::Object; }

    // The node as a collection, or null when it is not one.
    JsonArrayCollection* AsArray();
    const JsonArrayCollection* AsArray() const;
    JsonObjectCollection* AsObject();
    const JsonObjectCollection* AsObject() const;

    // Conversions; absent or unsuitable values give 0, false, an empty text or
    // the null id.
    bool ToBool() const;
    int32_t ToInt() const;
    int64_t ToInt64() const;
    uint32_t ToUInt() const;
    float ToFloat() const;
    StringT<char> ToString() const;
    ObjectId ToObjectId() const;
    // The text of a string value, valid while the tree lives; the shared
    // empty text for any other node.
    const JsonText& GetStringRef() const;

    // Text form of a whole tree (tab-indented). On failure the output text is
    // left as it was and the result is false.
    static bool ToJsonText(const JsonObject* root, StringT<char>& out, JsonError* code = nullptr);
    // The same, empty on failure.
    static StringT<char> ToJsonText(const JsonObject* root);

    // The shared empty text handed out for missing strings and past-the-end members.
    static const JsonText& EmptyText();

protected:
    explicit JsonObject(JsonType type) : m_type(static_cast<uint8_t>(type)) { }

    // A copy of the node and everything below it, made in the given arena;
    // as a root when asRoot.
    JsonObject* CopyInto(JsonArena& arena, bool asRoot) const;
    // Takes a tree given to Insert or Append into the arena: the copy is
    // returned and the given tree freed. Null stays null.
    static JsonObject* Adopt(std::unique_ptr<JsonObject> tree, JsonArena& arena);

    bool IsRoot() const { return (m_flags & FlagRoot) != 0; }

    static constexpr uint8_t FlagRoot = 1;        // the node is its tree's root
    static constexpr uint8_t FlagOwnsArena = 2;   // a stand-alone collection made its own arena

    uint8_t m_type { static_cast<uint8_t>(JsonType::Null) };
    uint8_t m_flags { 0 };
    // Items or members of a collection.
    int32_t m_count { 0 };
    union Value {
        bool boolean;
        int32_t int32;
        int64_t int64 { 0 };
        float real;
        const JsonText* text;
        const ObjectId* id;
        JsonObject** items;
        void* members;
    } m_value;

private:
    friend class JsonArena;
    friend class JsonTextReader;
    friend class JsonBinaryReader;
    friend class JsonArrayCollection;
    friend class JsonObjectCollection;

    static std::unique_ptr<JsonObject> NewTextTree(const char* text, int32_t length);
};

static_assert(sizeof(JsonObject) == 16, "tree memory depends on small nodes");

}

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
