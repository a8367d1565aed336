#include "engine/json/JsonObject.h"

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/ObjectId.h"

#include <cmath>
#include <limits>

namespace Kest {

namespace {

// Float to integer truncation toward zero. A NaN or a value outside the
// target's range gives the target's minimum, which is what the processor's
// truncating conversion produces; a plain cast would be undefined there.
template <typename Integer>
Integer TruncateFloat(float value)
{
    constexpr auto low = static_cast<double>(std::numeric_limits<Integer>::min());
    // 2^31 and 2^63 are exact in double; the range is [low, -low).
    if (std::isnan(value) || static_cast<double>(value) < low || static_cast<double>(value) >= -low)
        return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(value);
}


}

JsonObject::JsonObject(bool value) : m_type(JsonType::Bool) { m_bool = value; }
JsonObject::JsonObject(int32_t value) : m_type(JsonType::Int) { m_int = value; }
JsonObject::JsonObject(int64_t value) : m_type(JsonType::Int64) { m_int64 = value; }
JsonObject::JsonObject(float value) : m_type(JsonType::Float) { m_float = value; }

JsonObject::JsonObject(StringT<char>&& text) : m_type(JsonType::String), m_string(std::move(text)) { }
JsonObject::JsonObject(const StringT<char>& text) : m_type(JsonType::String), m_string(text) { }
JsonObject::JsonObject(StringViewT<char> text) : m_type(JsonType::String), m_string(text.data(), text.size()) { }
JsonObject::JsonObject(const char* text) : m_type(JsonType::String), m_string(text) { }
JsonObject::JsonObject(const ObjectId& id) : m_type(JsonType::ObjectId), m_objectId(id) { }

JsonObject::~JsonObject()
{
    // The other members of the value union need no clean-up.
    if (m_type == JsonType::String)
        m_string.~StringT();
}

char JsonObject::OpeningChar() const { return ' '; }
char JsonObject::ClosingChar() const { return ' '; }

std::unique_ptr<JsonObject> JsonObject::Clone() const
{
    switch (m_type) {
    case JsonType::Null:
        return std::make_unique<JsonObject>();
    case JsonType::Bool:
        return std::make_unique<JsonObject>(m_bool);
    case JsonType::Int:
        return std::make_unique<JsonObject>(m_int);
    case JsonType::Int64:
        return std::make_unique<JsonObject>(m_int64);
    case JsonType::Float:
        return std::make_unique<JsonObject>(m_float);
    case JsonType::String:
        return std::make_unique<JsonObject>(GetStringRef());
    case JsonType::ObjectId:
        return std::make_unique<JsonObject>(m_objectId);
    case JsonType::Array:
    case JsonType::Object:
        // The collections override Clone; a plain node never has these types.
        break;
    }
    return nullptr;
}

JsonArrayCollection* JsonObject::AsArray()
{
    return m_type == JsonType::Array ? static_cast<JsonArrayCollection*>(this) : nullptr;
}

const JsonArrayCollection* JsonObject::AsArray() const
{
    return m_type == JsonType::Array ? static_cast<const JsonArrayCollection*>(this) : nullptr;
}

JsonObjectCollection* JsonObject::AsObject()
{
    return m_type == JsonType::Object ? static_cast<JsonObjectCollection*>(this) : nullptr;
}

const JsonObjectCollection* JsonObject::AsObject() const
{
    return m_type == JsonType::Object ? static_cast<const JsonObjectCollection*>(this) : nullptr;
}

bool JsonObject::ToBool() const
{
    switch (m_type) {
    case JsonType::Bool:
        return m_bool;
    case JsonType::Int:
        return m_int != 0;
    case JsonType::Int64:
        return m_int64 != 0;
    case JsonType::Float:
        return m_float != 0.0f; // NaN compares unequal, so it is true
    case JsonType::String: {
        const StringT<char>& text = GetStringRef();
        return !text.empty() && StrICmp(text.c_str(), "true") == 0;
    }
    default:
        return false;
    }
}

int32_t JsonObject::ToInt() const
{
    switch (m_type) {
    case JsonType::Bool:
        return m_bool ? 1 : 0;
    case JsonType::Int:
        return m_int;
    case JsonType::Int64:
        return static_cast<int32_t>(static_cast<uint32_t>(m_int64));
    case JsonType::Float:
        return TruncateFloat<int32_t>(m_float);
    case JsonType::String:
        return ParseInt(GetStringRef());
    default:
        return 0;
    }
}

int64_t JsonObject::ToInt64() const
{
    switch (m_type) {
    case JsonType::Bool:
        return m_bool ? 1 : 0;
    case JsonType::Int:
        return m_int;
    case JsonType::Int64:
        return m_int64;
    case JsonType::Float:
        return TruncateFloat<int64_t>(m_float);
    case JsonType::String:
        return ParseInt64(GetStringRef());
    default:
        return 0;
    }
}

uint32_t JsonObject::ToUInt() const
{
    switch (m_type) {
    case JsonType::Bool:
        return m_bool ? 1u : 0u;
    case JsonType::Int:
        return static_cast<uint32_t>(m_int);
    case JsonType::Int64:
        return static_cast<uint32_t>(m_int64);
    case JsonType::Float:
        return static_cast<uint32_t>(TruncateFloat<int64_t>(m_float));
    case JsonType::String:
        return static_cast<uint32_t>(ParseInt64(GetStringRef()));
    default:
        return 0;
    }
}

float JsonObject::ToFloat() const
{
    switch (m_type) {
    case JsonType::Bool:
        return m_bool ? 1.0f : 0.0f;
    case JsonType::Int:
        return static_cast<float>(m_int);
    case JsonType::Int64:
        return static_cast<float>(m_int64);
    case JsonType::Float:
        return m_float;
    case JsonType::String:
        return ParseFloat(GetStringRef());
    default:
        return 0.0f;
    }
}

StringT<char> JsonObject::ToString() const
{
    switch (m_type) {
    case JsonType::Bool:
        return StringT<char>(m_bool ? "true" : "false");
    case JsonType::Int:
        return StringFormat("%i", m_int);
    case JsonType::Int64:
        return StringFormat("%lli", static_cast<long long>(m_int64));
    case JsonType::Float:
        return StringFormat("%f", static_cast<double>(m_float));
    case JsonType::String:
        return GetStringRef();
    case JsonType::ObjectId:
        return m_objectId.ToString();
    default:
        return StringT<char>();
    }
}

ObjectId JsonObject::ToObjectId() const
{
    if (m_type == JsonType::ObjectId)
        return m_objectId;
    if (m_type == JsonType::String)
        return ObjectId::FromString(GetStringRef());
    return ObjectId();
}

const StringT<char>& JsonObject::GetStringRef() const
{
    if (m_type == JsonType::String)
        return m_string;
    return EmptyText();
}

const StringT<char>& JsonObject::EmptyText()
{
    static const StringT<char> empty;
    return empty;
}

bool JsonObject::ToJsonText(const JsonObject* root, StringT<char>& out, JsonError* code)
{
    MemoryStream stream;
    JsonError result = JsonError::None;
    const bool written = JsonTextWriter::WriteStream(root, &stream, &result);
    if (code != nullptr)
        *code = result;
    if (!written)
        return false;
    const Array<uint8_t>& bytes = stream.GetBuffer();
    out.Assign(reinterpret_cast<const char*>(bytes.GetDataOrNull()), bytes.Count());
    return true;
}

StringT<char> JsonObject::ToJsonText(const JsonObject* root)
{
    StringT<char> text;
    ToJsonText(root, text, nullptr);
    return text;
}

}
