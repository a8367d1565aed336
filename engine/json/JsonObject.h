#pragma once

#include "engine/json/Forward.h"
#include "engine/json/JsonError.h"
#include "engine/text/ObjectId.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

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
// or an object. Every node owns its children; a tree travels as an owning
// pointer to its root. Not synchronized: a tree belongs to one thread at a time.
class JsonObject {
public:
    JsonObject() { }                             // null
    explicit JsonObject(bool value);
    explicit JsonObject(int32_t value);
    explicit JsonObject(int64_t value);
    explicit JsonObject(float value);
    explicit JsonObject(StringT<char>&& text);
    explicit JsonObject(const StringT<char>& text);
    explicit JsonObject(StringViewT<char> text);
    // A null or empty C string gives the empty string.
    explicit JsonObject(const char* text);
    explicit JsonObject(const ObjectId& id);
    virtual ~JsonObject();

    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // ' ' for scalars, '[' / ']' for arrays, '{' / '}' for objects.
    virtual char OpeningChar() const;
    virtual char ClosingChar() const;
    // Deep copy; object members keep their order.
    virtual std::unique_ptr<JsonObject> Clone() const;

    JsonType GetType() const { return m_type; }
    bool IsNull() const { return m_type == JsonType::Null; }
    bool IsNumber() const { return m_type == JsonType::Int || m_type == JsonType::Int64 || m_type == JsonType::Float; }
    bool IsString() const { return m_type == JsonType::String; }
    bool IsArray() const { return m_type == JsonType::Array; }
    bool IsObject() const { return m_type == JsonType::Object; }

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
    // The text of a string value; a shared empty text for any other node.
    const StringT<char>& GetStringRef() const;

    // Text form of a whole tree (tab-indented). On failure the output text is
    // left as it was and the result is false.
    static bool ToJsonText(const JsonObject* root, StringT<char>& out, JsonError* code = nullptr);
    // The same, empty on failure.
    static StringT<char> ToJsonText(const JsonObject* root);

    // The shared empty text handed out for missing strings and past-the-end members.
    static const StringT<char>& EmptyText();

protected:
    explicit JsonObject(JsonType type) : m_type(type) { }

private:
    JsonType m_type { JsonType::Null };
    union {
        bool m_bool;
        int32_t m_int;
        int64_t m_int64 { 0 };
        float m_float;
        // Held in the node itself: a short text then needs no heap block at
        // all, and a long one only its character buffer.
        StringT<char> m_string;
        ObjectId m_objectId;
    };
};

}

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
