#include "engine/json/JsonObject.h"

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonArena.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/ObjectId.h"

#include <cmath>
#include <cstring>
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

std::unique_ptr<JsonObject> JsonObject::Create()
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>();
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::Create(bool value)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(value);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::Create(int32_t value)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(value);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::Create(int64_t value)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(value);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::Create(float value)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(value);
    root->m_flags |= FlagRoot;
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::NewTextTree(const char* text, int32_t length)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(JsonType::String);
    root->m_flags |= FlagRoot;
    root->m_value.text = arena->NewText(text, length);
    return std::unique_ptr<JsonObject>(root);
}

std::unique_ptr<JsonObject> JsonObject::Create(StringViewT<char> text)
{
    return NewTextTree(text.data(), text.size());
}

std::unique_ptr<JsonObject> JsonObject::Create(const StringT<char>& text)
{
    return NewTextTree(text.data(), text.size());
}

std::unique_ptr<JsonObject> JsonObject::Create(const char* text)
{
    return NewTextTree(text, text != nullptr ? static_cast<int32_t>(std::strlen(text)) : 0);
}

std::unique_ptr<JsonObject> JsonObject::Create(const ObjectId& id)
{
    auto* arena = new JsonArena();
    JsonObject* root = arena->NewRoot<JsonObject>(JsonType::ObjectId);
    root->m_flags |= FlagRoot;
    root->m_value.id = arena->New<ObjectId>(id);
    return std::unique_ptr<JsonObject>(root);
}

void JsonObject::operator delete(JsonObject* node, std::destroying_delete_t)
{
    // Only roots are ever handed out as owners (see Remove, Clone and the
    // factories); their arena holds every node of the tree, and no node needs
    // a destructor of its own.
    if (node->IsRoot())
        delete JsonArena::OfRoot(node);
}

char JsonObject::OpeningChar() const
{
    return IsArray() ? '[' : IsObject() ? '{' : ' ';
}

char JsonObject::ClosingChar() const
{
    return IsArray() ? ']' : IsObject() ? '}' : ' ';
}

std::unique_ptr<JsonObject> JsonObject::Clone() const
{
    return std::unique_ptr<JsonObject>(CopyInto(*new JsonArena(), true));
}

JsonObject* JsonObject::Adopt(std::unique_ptr<JsonObject> tree, JsonArena& arena)
{
    if (!tree)
        return nullptr;
    return tree->CopyInto(arena, false);
}

JsonObject* JsonObject::CopyInto(JsonArena& arena, bool asRoot) const
{
    JsonObject* copy = nullptr;
    switch (GetType()) {
    case JsonType::Array: {
        const JsonArrayCollection* source = AsArray();
        JsonArrayCollection* array = asRoot ? arena.NewRoot<JsonArrayCollection>(&arena) : arena.New<JsonArrayCollection>(&arena);
        if (source->m_count > 0) {
            auto** items = static_cast<JsonObject**>(arena.Allocate(sizeof(JsonObject*) * static_cast<size_t>(source->m_count)));
            for (int32_t i = 0; i < source->m_count; ++i)
                items[i] = source->m_value.items[i]->CopyInto(arena, false);
            array->SetItems(items, source->m_count);
        }
        copy = array;
        break;
    }
    case JsonType::Object: {
        const JsonObjectCollection* source = AsObject();
        JsonObjectCollection* object = asRoot ? arena.NewRoot<JsonObjectCollection>(&arena) : arena.New<JsonObjectCollection>(&arena);
        object->Reserve(source->m_count);
        // The names are already unique, so no member needs the replace check.
        for (const JsonObjectCollection::Entry& member : source->GetMembers()) {
            const JsonText& name = *member.name;
            object->Members()[object->m_count++] = JsonObjectCollection::Entry {
                JsonObjectCollection::MemberName(arena.NewName(name.data(), name.size(), name.GetHash())),
                member.value->CopyInto(arena, false) };
        }
        object->RebuildIndex();
        copy = object;
        break;
    }
    default:
        copy = asRoot ? arena.NewRoot<JsonObject>(GetType()) : arena.New<JsonObject>(GetType());
        copy->m_value = m_value;
        if (IsString())
            copy->m_value.text = arena.NewText(m_value.text->data(), m_value.text->size());
        else if (GetType() == JsonType::ObjectId)
            copy->m_value.id = arena.New<ObjectId>(*m_value.id);
        break;
    }
    if (asRoot)
        copy->m_flags |= FlagRoot;
    return copy;
}

JsonArrayCollection* JsonObject::AsArray()
{
    return IsArray() ? static_cast<JsonArrayCollection*>(this) : nullptr;
}

const JsonArrayCollection* JsonObject::AsArray() const
{
    return IsArray() ? static_cast<const JsonArrayCollection*>(this) : nullptr;
}

JsonObjectCollection* JsonObject::AsObject()
{
    return IsObject() ? static_cast<JsonObjectCollection*>(this) : nullptr;
}

const JsonObjectCollection* JsonObject::AsObject() const
{
    return IsObject() ? static_cast<const JsonObjectCollection*>(this) : nullptr;
}

bool JsonObject::ToBool() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return m_value.boolean;
    case JsonType::Int:
        return m_value.int32 != 0;
    case JsonType::Int64:
        return m_value.int64 != 0;
    case JsonType::Float:
        return m_value.real != 0.0f; // NaN compares unequal, so it is true
    case JsonType::String: {
        const JsonText& text = GetStringRef();
        return !text.empty() && StrICmp(text.c_str(), "true") == 0;
    }
    default:
        return false;
    }
}

int32_t JsonObject::ToInt() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return m_value.boolean ? 1 : 0;
    case JsonType::Int:
        return m_value.int32;
    case JsonType::Int64:
        return static_cast<int32_t>(static_cast<uint32_t>(m_value.int64));
    case JsonType::Float:
        return TruncateFloat<int32_t>(m_value.real);
    case JsonType::String:
        return ParseInt(GetStringRef().View());
    default:
        return 0;
    }
}

int64_t JsonObject::ToInt64() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return m_value.boolean ? 1 : 0;
    case JsonType::Int:
        return m_value.int32;
    case JsonType::Int64:
        return m_value.int64;
    case JsonType::Float:
        return TruncateFloat<int64_t>(m_value.real);
    case JsonType::String:
        return ParseInt64(GetStringRef().View());
    default:
        return 0;
    }
}

uint32_t JsonObject::ToUInt() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return m_value.boolean ? 1u : 0u;
    case JsonType::Int:
        return static_cast<uint32_t>(m_value.int32);
    case JsonType::Int64:
        return static_cast<uint32_t>(m_value.int64);
    case JsonType::Float:
        return static_cast<uint32_t>(TruncateFloat<int64_t>(m_value.real));
    case JsonType::String:
        return static_cast<uint32_t>(ParseInt64(GetStringRef().View()));
    default:
        return 0;
    }
}

float JsonObject::ToFloat() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return m_value.boolean ? 1.0f : 0.0f;
    case JsonType::Int:
        return static_cast<float>(m_value.int32);
    case JsonType::Int64:
        return static_cast<float>(m_value.int64);
    case JsonType::Float:
        return m_value.real;
    case JsonType::String:
        return ParseFloat(GetStringRef().ToString());
    default:
        return 0.0f;
    }
}

StringT<char> JsonObject::ToString() const
{
    switch (GetType()) {
    case JsonType::Bool:
        return StringT<char>(m_value.boolean ? "true" : "false");
    case JsonType::Int:
        return StringFormat("%i", m_value.int32);
    case JsonType::Int64:
        return StringFormat("%lli", static_cast<long long>(m_value.int64));
    case JsonType::Float:
        return StringFormat("%f", static_cast<double>(m_value.real));
    case JsonType::String:
        return GetStringRef().ToString();
    case JsonType::ObjectId:
        return m_value.id->ToString();
    default:
        return StringT<char>();
    }
}

ObjectId JsonObject::ToObjectId() const
{
    if (GetType() == JsonType::ObjectId)
        return *m_value.id;
    if (IsString())
        return ObjectId::FromString(GetStringRef().View());
    return ObjectId();
}

const JsonText& JsonObject::GetStringRef() const
{
    if (IsString())
        return *m_value.text;
    return EmptyText();
}

const JsonText& JsonObject::EmptyText()
{
    return JsonText::Empty();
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
