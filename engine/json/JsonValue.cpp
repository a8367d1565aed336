#include "engine/json/JsonValue.h"

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/json/JsonValueTextWriter.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cmath>
#include <utility>

namespace Kest::Json {

namespace {

// The map starts small: most objects are events and settings of a few members.
constexpr size_t kInitialBuckets = 8;

const Value& SharedNone()
{
    static const Value none {};
    return none;
}

const StringT<char>& SharedEmptyText()
{
    static const StringT<char> empty;
    return empty;
}

// Truncation toward zero. Values outside the target range (and NaN) give the
// most negative value, as the processor's own conversion does, instead of
// undefined behaviour.
int32_t TruncateToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int64_t TruncateToInt64(double value)
{
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

}

Value::Value(std::nullptr_t) : m_type(Type::Null) { }
Value::Value(bool value) : m_type(Type::Bool) { m_bool = value; }
Value::Value(int value) : m_type(Type::Int) { m_int = value; }
Value::Value(unsigned int value) : m_type(Type::Int) { m_int = static_cast<int64_t>(value); }
Value::Value(long value) : m_type(Type::Int) { m_int = static_cast<int64_t>(value); }
Value::Value(unsigned long value) : m_type(Type::Int) { m_int = static_cast<int64_t>(value); }
Value::Value(long long value) : m_type(Type::Int) { m_int = static_cast<int64_t>(value); }
Value::Value(unsigned long long value) : m_type(Type::Int) { m_int = static_cast<int64_t>(value); }
Value::Value(float value) : m_type(Type::Real) { m_real = value; }
Value::Value(double value) : m_type(Type::Real) { m_real = value; }
Value::Value(const char* text) : m_type(Type::String) { m_string = new StringT<char>(text); }
Value::Value(const StringT<char>& text) : m_type(Type::String) { m_string = new StringT<char>(text); }
Value::Value(StringT<char>&& text) : m_type(Type::String) { m_string = new StringT<char>(std::move(text)); }
Value::Value(const ArrayType& elements) : m_type(Type::Array) { m_array = new ArrayType(elements); }
Value::Value(const ObjectType& members) : m_type(Type::Object) { m_object = new ObjectType(members); }

Value::Value(const Value& other)
{
    CopyFrom(other);
}

Value::Value(Value&& other) noexcept
{
    TakeFrom(other);
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copy first: the source may live inside this value.
        Value copy(other);
        Clear();
        TakeFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // The source may live inside this value (v = std::move(v["a"])), so
        // it is taken over before the old payload goes.
        Value taken(std::move(other));
        Clear();
        TakeFrom(taken);
    }
    return *this;
}

Value::~Value()
{
    Clear();
}

Value Value::MakeArray()
{
    Value value;
    value.m_type = Type::Array;
    value.m_array = new ArrayType();
    return value;
}

Value Value::MakeObject()
{
    Value value;
    value.m_type = Type::Object;
    value.m_object = new ObjectType(kInitialBuckets);
    return value;
}

void Value::Clear()
{
    switch (m_type) {
    case Type::String: delete m_string; break;
    case Type::Array: delete m_array; break;
    case Type::Object: delete m_object; break;
    default: break;
    }
    m_type = Type::None;
    m_int = 0;
}

void Value::CopyFrom(const Value& other)
{
    m_type = other.m_type;
    switch (other.m_type) {
    case Type::String: m_string = new StringT<char>(*other.m_string); break;
    case Type::Array: m_array = new ArrayType(*other.m_array); break;
    case Type::Object: m_object = new ObjectType(*other.m_object); break;
    default: m_int = other.m_int; break;   // the whole payload, whatever it holds
    }
}

void Value::TakeFrom(Value& other)
{
    m_type = other.m_type;
    m_int = other.m_int;   // copies the whole 8-byte payload, pointers included
    other.m_type = Type::None;
    other.m_int = 0;
}

bool Value::AsBool() const
{
    switch (m_type) {
    case Type::Bool: return m_bool;
    case Type::Int: return m_int != 0;
    case Type::Real: return m_real != 0.0;   // NaN is true
    case Type::String: return *m_string == "true" || *m_string == "True";
    default: return false;
    }
}

bool Value::AsBoolOr(bool defaultValue) const
{
    return m_type == Type::None ? defaultValue : AsBool();
}

int32_t Value::AsInt() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1 : 0;
    case Type::Int: return static_cast<int32_t>(static_cast<uint32_t>(m_int));
    case Type::Real: return TruncateToInt32(m_real);
    case Type::String: return ParseInt(*m_string);
    default: return 0;
    }
}

int32_t Value::AsIntOr(int32_t defaultValue) const
{
    return m_type == Type::None ? defaultValue : AsInt();
}

int64_t Value::AsInt64() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1 : 0;
    case Type::Int: return m_int;
    case Type::Real: return TruncateToInt64(m_real);
    case Type::String: return ParseInt64(*m_string);
    default: return 0;
    }
}

float Value::AsFloatNoDefault() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1.0f : 0.0f;
    case Type::Int: return static_cast<float>(m_int);
    case Type::Real: return static_cast<float>(m_real);
    case Type::String: return ParseFloat(*m_string);
    default: return 0.0f;
    }
}

float Value::AsFloat(float defaultValue) const
{
    return m_type == Type::None ? defaultValue : AsFloatNoDefault();
}

double Value::AsDouble() const
{
    switch (m_type) {
    case Type::Bool: return m_bool ? 1.0 : 0.0;
    case Type::Int: return static_cast<double>(m_int);
    case Type::Real: return m_real;
    // Texts go through the single-precision parser like everywhere else.
    case Type::String: return static_cast<double>(ParseFloat(*m_string));
    default: return 0.0;
    }
}

StringT<char> Value::AsString() const
{
    switch (m_type) {
    case Type::Bool: return StringT<char>(m_bool ? "true" : "false");
    case Type::Int: return Int64ToString(m_int);
    case Type::Real: return StringFormat("%f", m_real);
    case Type::String: return *m_string;
    default: return StringT<char>();
    }
}

StringT<char> Value::AsStringOr(const StringT<char>& defaultValue) const
{
    return m_type == Type::None ? defaultValue : AsString();
}

const Value& Value::Find(const StringT<char>& name) const
{
    if (m_type != Type::Object)
        return SharedNone();
    const auto found = m_object->find(name);
    return found == m_object->end() ? SharedNone() : found->second;
}

bool Value::Has(const StringT<char>& name) const
{
    return m_type == Type::Object && m_object->find(name) != m_object->end();
}

Value& Value::operator[](const StringT<char>& name)
{
    if (m_type == Type::None)
        *this = MakeObject();
    if (m_type != Type::Object) {
        // Writes to it go nowhere; it is emptied on every hand-out.
        thread_local Value scratch;
        scratch.Clear();
        return scratch;
    }
    return (*m_object)[name];
}

void Value::SetMember(StringT<char> name, Value value)
{
    if (m_type == Type::None)
        *this = MakeObject();
    if (m_type != Type::Object)
        return;
    m_object->try_emplace(std::move(name), std::move(value));
}

const Value& Value::At(int32_t index) const
{
    if (m_type != Type::Array || index < 0 || static_cast<size_t>(index) >= m_array->size())
        return SharedNone();
    return (*m_array)[static_cast<size_t>(index)];
}

void Value::Append(Value value)
{
    if (m_type == Type::None)
        *this = MakeArray();
    if (m_type != Type::Array)
        return;
    m_array->push_back(std::move(value));
}

int32_t Value::Size() const
{
    if (m_type == Type::Array)
        return static_cast<int32_t>(m_array->size());
    if (m_type == Type::Object)
        return static_cast<int32_t>(m_object->size());
    return 0;
}

const Value::ArrayType* Value::GetElements() const
{
    return m_type == Type::Array ? m_array : nullptr;
}

const Value::ObjectType* Value::GetMembers() const
{
    return m_type == Type::Object ? m_object : nullptr;
}

const StringT<char>& Value::GetStringRef() const
{
    return m_type == Type::String ? *m_string : SharedEmptyText();
}

bool Value::operator==(const Value& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::None:
    case Type::Null:
        return true;
    case Type::Bool:
        return m_bool == other.m_bool;
    case Type::Int:
        return m_int == other.m_int;
    case Type::Real:
        return m_real == other.m_real;
    case Type::String:
        return m_string->size() == other.m_string->size()
            && std::equal(m_string->begin(), m_string->end(), other.m_string->begin());
    case Type::Array:
        return *m_array == *other.m_array;
    case Type::Object:
        if (m_object->size() != other.m_object->size())
            return false;
        for (const auto& [name, value] : *m_object) {
            const auto found = other.m_object->find(name);
            if (found == other.m_object->end() || !(found->second == value))
                return false;
        }
        return true;
    }
    return false;
}

void Value::Write(Writer& writer) const
{
    switch (m_type) {
    case Type::None:
    case Type::Null:
        writer.Null();
        break;
    case Type::Bool:
        writer.Bool(m_bool);
        break;
    case Type::Int:
        writer.Int64(m_int);
        break;
    case Type::Real:
        writer.Double(m_real);
        break;
    case Type::String:
        writer.String(*m_string);
        break;
    case Type::Array: {
        writer.BeginArray();
        bool first = true;
        for (const Value& element : *m_array) {
            if (element.IsNone())
                continue;
            if (!first)
                writer.Separator();
            first = false;
            element.Write(writer);
        }
        writer.EndArray();
        break;
    }
    case Type::Object: {
        writer.BeginObject();
        bool first = true;
        for (const auto& [name, value] : *m_object) {
            if (value.IsNone())
                continue;
            if (!first)
                writer.Separator();
            first = false;
            writer.Key(name);
            value.Write(writer);
        }
        writer.EndObject();
        break;
    }
    }
}

StringT<char> Value::ToString(bool pretty) const
{
    MemoryStream stream;
    TextWriter writer(&stream, pretty);
    Write(writer);
    const Array<uint8_t>& bytes = stream.GetBuffer();
    return StringT<char>(reinterpret_cast<const char*>(bytes.Data()), bytes.Count());
}

Value Value::Parse(const StringT<char>& text, int32_t* errorKind, StringT<char>* errorText)
{
    if (errorKind)
        *errorKind = Reader::ErrorNone;
    if (errorText)
        errorText->Clear();
    if (text.empty())
        return Value();
    MemoryStream stream(text.data(), text.size());
    TextReader reader(&stream);
    Value result = reader.Read();
    if (errorKind)
        *errorKind = reader.GetError();
    if (errorText)
        *errorText = reader.GetErrorText();
    return result;
}

std::pair<float, float> Value::AsFloatPairOr(std::pair<float, float> defaultValue) const
{
    if (m_type == Type::None || m_type == Type::Null)
        return defaultValue;
    std::pair<float, float> result { 0.0f, 0.0f };
    if (m_type == Type::String)
        std::sscanf(m_string->c_str(), "%f %f", &result.first, &result.second);
    return result;
}

}
