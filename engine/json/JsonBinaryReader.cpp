#include "engine/json/JsonBinaryReader.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonArena.h"
#include "engine/json/JsonObject.h"
#include "engine/text/ObjectId.h"

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

// Little-endian number of 1, 2, 4 or 8 bytes, zero-extended.
uint64_t LoadUnsigned(const uint8_t* bytes, int32_t count)
{
    // The widths the format uses get straight-line code; tags are read for
    // every value, so this is on the hot path.
    switch (count) {
    case 1:
        return bytes[0];
    case 2:
        return uint64_t { bytes[0] } | uint64_t { bytes[1] } << 8;
    case 4:
        return uint64_t { bytes[0] } | uint64_t { bytes[1] } << 8 | uint64_t { bytes[2] } << 16
            | uint64_t { bytes[3] } << 24;
    default: {
        uint64_t value = 0;
        for (int32_t i = count - 1; i >= 0; --i)
            value = (value << 8) | bytes[i];
        return value;
    }
    }
}

int64_t SignExtend(uint64_t value, int32_t count)
{
    if (count >= 8)
        return static_cast<int64_t>(value);
    const int shift = 64 - 8 * count;
    return static_cast<int64_t>(value << shift) >> shift;
}

// Lengths, counts and indexes: the one-byte form is unsigned, the two- and
// four-byte forms signed, and of the eight-byte form only the low 32 bits count.
int64_t LengthFromBytes(const uint8_t* bytes, int32_t count)
{
    const uint64_t raw = LoadUnsigned(bytes, count);
    switch (count) {
    case 1:
        return static_cast<int64_t>(raw);
    case 2:
        return SignExtend(raw, 2);
    default:
        return static_cast<int32_t>(static_cast<uint32_t>(raw));
    }
}

}

JsonBinaryReader::~JsonBinaryReader() = default;

std::unique_ptr<JsonObject> JsonBinaryReader::Read(Stream* stream, int32_t flags)
{
    Reset(flags);
    m_strings.clear();
    m_depth = 0;
    if (!stream || !stream->CanRead()) {
        m_error = JsonError::FileNotFoundException;
        Log("[JsonBinaryReader] Error: Failed opening an empty file.\n");
        return nullptr;
    }
    const int32_t size = stream->GetSize();
    if (size <= 0) {
        m_error = JsonError::FileEmptyException;
        Log("[JsonBinaryReader] Error: Failed opening a file '%s'.\n", stream->GetName().c_str());
        return nullptr;
    }
    // Every byte is overwritten by the read, so the block is not zeroed first.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    if (stream->Read(buffer.get(), size) != size) {
        m_error = JsonError::FileReadException;
        Log("[JsonBinaryReader] Error: Failed reading a file '%s'.\n", stream->GetName().c_str());
        return nullptr;
    }
    m_encoding = EncodingNone;
    m_cursor = buffer.get();
    m_end = buffer.get() + size;
    m_arena = std::make_unique<JsonArena>();
    std::unique_ptr<JsonObject> root;
    JsonObject* node = ReadValue();
    if (node != nullptr) {
        // The root's arena pointer now owns the tree's memory.
        m_arena.release();
        root.reset(node);
    }
    m_arena.reset();

    // The table views the buffer, which goes now; the tree holds copies.
    m_strings.clear();
    m_cursor = m_end = nullptr;
    return root;
}

inline bool JsonBinaryReader::Take(int32_t count, const uint8_t*& bytes)
{
    if (count < 0 || m_end - m_cursor < count) {
        m_error = JsonError::UnexpectedFileEnd;
        return false;
    }
    bytes = m_cursor;
    m_cursor += count;
    return true;
}

bool JsonBinaryReader::ReadTag(int32_t& kind, int64_t& value)
{
    const uint8_t* bytes = nullptr;
    if (!Take(1, bytes))
        return false;
    const int32_t tag = bytes[0];
    value = 0;
    switch (tag) {
    case 0: case 1: case 2: case 3: case 12: case 13: case 128:
        kind = tag;
        return true;
    default:
        break;
    }

    const int32_t width = 1 << (tag & 3);
    const int32_t group = tag & ~3;
    if (group != 4 && group != 8 && group != KindString && group != KindArray && group != KindObject
        && group != KindStringRef) {
        m_error = JsonError::SyntaxException;
        return false;
    }
    if (!Take(width, bytes))
        return false;
    if (group == 4 || group == 8) {
        const uint64_t raw = LoadUnsigned(bytes, width);
        value = group == 4 ? static_cast<int64_t>(raw) : SignExtend(raw, width);
        kind = KindInteger;
    } else {
        value = LengthFromBytes(bytes, width);
        kind = group;
    }
    return true;
}

bool JsonBinaryReader::ReadText(int64_t length, Text& text)
{
    const uint8_t* bytes = nullptr;
    if (length < 0 || length > INT32_MAX || !Take(static_cast<int32_t>(length), bytes)) {
        m_error = JsonError::UnexpectedFileEnd;
        return false;
    }
    text.data = reinterpret_cast<const char*>(bytes);
    text.length = static_cast<int32_t>(length);
    text.value = nullptr;
    text.name = nullptr;
    m_strings.push_back(text);
    return true;
}

template <typename Node, typename... Args>
Node* JsonBinaryReader::NewNode(Args&&... args)
{
    if (m_depth > 0)
        return m_arena->New<Node>(std::forward<Args>(args)...);
    Node* root = m_arena->NewRoot<Node>(std::forward<Args>(args)...);
    root->m_flags |= JsonObject::FlagRoot;
    return root;
}

JsonObject* JsonBinaryReader::NewText(size_t index)
{
    // A text used again shares the record made for its first use.
    Text& text = m_strings[index];
    if (text.value == nullptr)
        text.value = m_arena->NewText(text.data, text.length);
    JsonObject* node = NewNode<JsonObject>(JsonType::String);
    node->m_value.text = text.value;
    return node;
}

const JsonText* JsonBinaryReader::NameText(size_t index)
{
    Text& text = m_strings[index];
    if (text.name == nullptr)
        text.name = m_arena->NewName(text.data, text.length);
    return text.name;
}

JsonObject* JsonBinaryReader::ReadValue()
{
    int32_t kind = 0;
    int64_t value = 0;
    if (!ReadTag(kind, value) || m_error != JsonError::None)
        return nullptr;

    const uint8_t* bytes = nullptr;
    switch (kind) {
    case 0:
        return NewNode<JsonObject>();
    case 1:
        return NewNode<JsonObject>(false);
    case 3:
        return NewNode<JsonObject>(true);
    case 2: {
        JsonObject* node = NewNode<JsonObject>(JsonType::String);
        node->m_value.text = &JsonText::Empty();
        return node;
    }
    case KindInteger:
        return NewNode<JsonObject>(value);
    case 12: {
        if (!Take(4, bytes))
            return nullptr;
        const uint32_t raw = static_cast<uint32_t>(LoadUnsigned(bytes, 4));
        float number = 0;
        std::memcpy(&number, &raw, sizeof number);
        return NewNode<JsonObject>(number);
    }
    case 13: {
        if (!Take(8, bytes))
            return nullptr;
        const uint64_t raw = LoadUnsigned(bytes, 8);
        double number = 0;
        std::memcpy(&number, &raw, sizeof number);
        return NewNode<JsonObject>(static_cast<float>(number));
    }
    case 128: {
        if (!Take(ObjectId::ByteSize, bytes))
            return nullptr;
        JsonObject* node = NewNode<JsonObject>(JsonType::ObjectId);
        node->m_value.id = m_arena->New<ObjectId>(ObjectId::FromBytes(bytes));
        return node;
    }
    case KindString: {
        Text text;
        if (!ReadText(value, text)) {
            m_error = JsonError::SyntaxException;
            return nullptr;
        }
        return NewText(m_strings.size() - 1);
    }
    case KindStringRef: {
        if (value < 0 || value >= static_cast<int64_t>(m_strings.size())) {
            m_error = JsonError::SyntaxException;
            return nullptr;
        }
        return NewText(static_cast<size_t>(value));
    }
    case KindArray:
    case KindObject: {
        if (m_depth >= MaxDepth) {
            m_error = JsonError::SyntaxException;
            return nullptr;
        }
        JsonObject* container = nullptr;
        if (kind == KindArray) {
            JsonArrayCollection* array = NewNode<JsonArrayCollection>(m_arena.get());
            ++m_depth;
            ReadItems(*array, value);
            --m_depth;
            container = array;
        } else {
            JsonObjectCollection* object = NewNode<JsonObjectCollection>(m_arena.get());
            ++m_depth;
            const bool whole = ReadMembers(*object, value);
            --m_depth;
            // A name whose tag cannot be read discards the whole object.
            container = whole ? object : nullptr;
        }
        return container;
    }
    default:
        m_error = JsonError::SyntaxException;
        return nullptr;
    }
}

void JsonBinaryReader::ReadItems(JsonArrayCollection& array, int64_t count)
{
    // Every item takes at least its one tag byte, so a damaged count cannot
    // make the list reserve more than the input could fill.
    array.Reserve(static_cast<int32_t>(std::min<int64_t>(count, m_end - m_cursor)));
    for (int64_t i = 0; i < count; ++i) {
        JsonObject* item = ReadValue();
        if (item != nullptr)
            array.AppendNode(item);
        // Whatever was read before a fault stays in the array.
        if (m_error != JsonError::None)
            break;
    }
}

bool JsonBinaryReader::ReadMembers(JsonObjectCollection& object, int64_t count)
{
    // A member takes at least two bytes: a name tag and a value tag.
    object.Reserve(static_cast<int32_t>(std::min<int64_t>(count, (m_end - m_cursor) / 2)));
    for (int64_t i = 0; i < count; ++i) {
        int32_t kind = 0;
        int64_t value = 0;
        if (!ReadTag(kind, value))
            return false;

        const JsonText* name = &JsonText::Empty();
        if (kind == KindString) {
            Text text;
            if (ReadText(value, text))
                name = NameText(m_strings.size() - 1);
        } else if (kind == KindStringRef) {
            if (value < 0 || value >= static_cast<int64_t>(m_strings.size()))
                m_error = JsonError::UnexpectedStringIndex;
            else
                name = NameText(static_cast<size_t>(value));
        } else if (kind != 2) {
            m_error = JsonError::SyntaxException;
        }
        if (m_error != JsonError::None)
            return true;

        JsonObject* member = ReadValue();
        if (member != nullptr)
            object.InsertMember(name, member);
        if (m_error != JsonError::None)
            return true;
    }
    return true;
}

}
