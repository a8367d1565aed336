#pragma once

#include "engine/text/StringT.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Kest::Json {

class Writer;

// The light JSON family: a value held by value and copied like a string, used
// for statistics and analytics events, several settings files and parameter
// lists. It shares nothing with the JsonObject tree family: its parser is
// strict (the first fault ends a read), and it tells an absent value (none)
// from an explicit null.
class Value {
public:
    enum class Type : int32_t {
        None = 0,   // no value: what a missing member or index reads as
        Null = 1,   // an explicit JSON null
        Bool = 2,
        Int = 3,    // every integer is held as 64 bits
        Real = 4,
        String = 5,
        Array = 6,
        Object = 7,
    };

    using ArrayType = std::vector<Value>;
    // Members are visited in the map's own order, never in insertion order.
    using ObjectType = std::unordered_map<StringT<char>, Value>;

    Value() = default;
    Value(std::nullptr_t);                 // explicit null
    Value(bool value);
    Value(int value);                      // sign-extended
    Value(unsigned int value);             // zero-extended
    Value(long value);
    Value(unsigned long value);            // bit pattern kept
    Value(long long value);
    Value(unsigned long long value);       // bit pattern kept
    Value(float value);
    Value(double value);
    Value(const char* text);               // a null pointer gives the empty text
    Value(const StringT<char>& text);
    Value(StringT<char>&& text);
    Value(const ArrayType& elements);
    Value(const ObjectType& members);

    // Deep copy.
    Value(const Value& other);
    // Takes the payload; the source becomes none.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // An explicit JSON null (type Null), as opposed to the default none.
    static Value MakeNull() { return Value(nullptr); }
    static Value MakeArray();
    static Value MakeObject();

    // Frees the payload; the value becomes none.
    void Clear();

    Type GetType() const { return m_type; }
    bool IsNone() const { return m_type == Type::None; }
    bool IsNull() const { return m_type == Type::Null; }
    bool IsBool() const { return m_type == Type::Bool; }
    bool IsInt() const { return m_type == Type::Int; }
    bool IsReal() const { return m_type == Type::Real; }
    bool IsString() const { return m_type == Type::String; }
    bool IsArray() const { return m_type == Type::Array; }
    bool IsObject() const { return m_type == Type::Object; }

    // Conversions: unsuitable types give 0, false or an empty text. The "Or"
    // forms (and AsFloat) give the default for none only and otherwise behave
    // like the form without default.
    bool AsBool() const;
    bool AsBoolOr(bool defaultValue) const;
    int32_t AsInt() const;
    int32_t AsIntOr(int32_t defaultValue) const;
    int64_t AsInt64() const;
    float AsFloatNoDefault() const;
    float AsFloat(float defaultValue) const;
    double AsDouble() const;
    StringT<char> AsString() const;
    StringT<char> AsStringOr(const StringT<char>& defaultValue) const;
    // Two numbers read from a text "x y" (as the C format "%f %f" scans it;
    // a number not reached stays 0). None and null give the default; any
    // other type gives (0, 0).
    std::pair<float, float> AsFloatPairOr(std::pair<float, float> defaultValue) const;

    // The member's value, or a shared none when this is no object or lacks it.
    const Value& Find(const StringT<char>& name) const;
    bool Has(const StringT<char>& name) const;
    // None first becomes an empty object; on an object the member is created
    // (as none) when absent. On any other type a throw-away value that belongs
    // to no tree is returned and this value stays unchanged.
    Value& operator[](const StringT<char>& name);
    Value& operator[](const char* name) { return (*this)[StringT<char>(name)]; }
    // None first becomes an empty object; on an object the member is added
    // only when the name is absent (an existing member keeps its value).
    void SetMember(StringT<char> name, Value value);

    // The element, or a shared none for no array or an index out of range.
    const Value& At(int32_t index) const;
    // None first becomes an empty array; on an array the value is added at
    // the end; on any other type nothing happens.
    void Append(Value value);
    // Elements of an array, members of an object, else 0.
    int32_t Size() const;

    // The containers themselves, or null when this is not one.
    const ArrayType* GetElements() const;
    const ObjectType* GetMembers() const;

    // The text of a string value; a shared empty text for any other type.
    const StringT<char>& GetStringRef() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Sends the value to a writer. Array elements and object members that are
    // none are skipped; none at the top is written as null.
    void Write(Writer& writer) const;
    // Text form; pretty indents with four blanks per level.
    StringT<char> ToString(bool pretty) const;

    // Parses one value from the text. An empty text, a syntax fault and a text
    // without a value all give none; errorKind (0 none, 1 unreadable, 2 syntax)
    // and errorText tell them apart when wanted.
    static Value Parse(const StringT<char>& text, int32_t* errorKind = nullptr,
                       StringT<char>* errorText = nullptr);

private:
    void CopyFrom(const Value& other);
    void TakeFrom(Value& other);

    Type m_type { Type::None };
    union {
        bool m_bool;
        int64_t m_int { 0 };
        double m_real;
        StringT<char>* m_string;   // owned
        ArrayType* m_array;        // owned
        ObjectType* m_object;      // owned
    };
};

}
