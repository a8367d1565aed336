#include "engine/json/JsonBinaryWriter.h"

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/JsonObject.h"
#include "engine/text/ObjectId.h"

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

// Width code of the narrowest two's-complement form that holds the value:
// 0 one byte, 1 two, 2 four, 3 eight. Lengths and indexes follow the same rule,
// so 128 takes two bytes although it would fit one unsigned byte.
int32_t WidthCode(int64_t value)
{
    if (value >= -128 && value <= 127)
        return 0;
    if (value >= -32768 && value <= 32767)
        return 1;
    if (value >= INT32_MIN && value <= INT32_MAX)
        return 2;
    return 3;
}

}

JsonBinaryWriter::JsonBinaryWriter()
{
    std::fill(std::begin(m_chains), std::end(m_chains), -1);
}

JsonBinaryWriter::~JsonBinaryWriter() = default;

bool JsonBinaryWriter::Begin(Stream* stream, int32_t flags)
{
    m_flags = flags;
    m_error = JsonError::None;
    if (!stream || !stream->CanWrite()) {
        m_error = JsonError::FileWriteException;
        Log("[JsonBinaryWriter] Error: Failed opening a file for write.\n");
        return false;
    }
    return true;
}

bool JsonBinaryWriter::Write(const JsonObject* root, Stream* stream, int32_t flags)
{
    if (!Begin(stream, flags))
        return false;
    m_stream = stream;
    WriteDocument(root);
    m_stream = nullptr;
    return m_error == JsonError::None;
}

bool JsonBinaryWriter::Write(const JsonObject* root, StringViewT<char> path)
{
    std::unique_ptr<File> file = File::OpenWrite(StringT<char>(path));
    return Write(root, file.get(), 0);
}

bool JsonBinaryWriter::WriteStream(const JsonObject* root, Stream* stream, JsonError* code)
{
    auto writer = std::make_unique<JsonBinaryWriter>();
    const bool written = writer->Write(root, stream, 0);
    if (code)
        *code = writer->GetError();
    return written;
}

bool JsonBinaryWriter::WriteFile(const JsonObject* root, StringViewT<char> path, JsonError* code)
{
    auto writer = std::make_unique<JsonBinaryWriter>();
    const bool written = writer->Write(root, path);
    if (code)
        *code = writer->GetError();
    return written;
}

void JsonBinaryWriter::WriteDocument(const JsonObject* root)
{
    ClearIntern();
    WriteValue(root);
    ClearIntern();
}

void JsonBinaryWriter::ClearIntern()
{
    std::fill(std::begin(m_chains), std::end(m_chains), -1);
    m_entries.clear();
    m_nextId = 0;
}

void JsonBinaryWriter::WriteBytes(const void* bytes, int32_t count)
{
    m_stream->Write(bytes, count);
    CheckStream();
}

void JsonBinaryWriter::WriteTag(uint8_t tag)
{
    WriteBytes(&tag, 1);
}

void JsonBinaryWriter::WriteSized(uint8_t baseTag, int64_t value)
{
    const int32_t code = WidthCode(value);
    const int32_t width = 1 << code;
    WriteTag(static_cast<uint8_t>(baseTag + code));
    uint8_t bytes[8];
    const uint64_t raw = static_cast<uint64_t>(value);
    for (int32_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
    WriteBytes(bytes, width);
}

void JsonBinaryWriter::WriteText(const char* text, int32_t length)
{
    if (length <= 0) {
        WriteTag(2);
        return;
    }
    const uint32_t hash = HashText(StringViewT<char>(text, length));
    int32_t& head = m_chains[hash & (kChainCount - 1)];
    for (int32_t index = head; index >= 0; index = m_entries[static_cast<size_t>(index)].next) {
        const InternEntry& entry = m_entries[static_cast<size_t>(index)];
        if (entry.hash == hash && entry.length == length && std::memcmp(entry.text, text, static_cast<size_t>(length)) == 0) {
            WriteSized(132, entry.id);
            return;
        }
    }
    InternEntry entry;
    entry.id = m_nextId++;
    entry.hash = hash;
    entry.text = text;
    entry.length = length;
    entry.next = head;
    head = static_cast<int32_t>(m_entries.size());
    m_entries.push_back(entry);

    WriteSized(16, length);
    WriteBytes(text, length);
}

void JsonBinaryWriter::WriteValue(const JsonObject* node)
{
    if (HasFailed())
        return;
    if (!node) {
        WriteTag(0);
        return;
    }
    switch (node->GetType()) {
    case JsonType::Null:
        WriteTag(0);
        break;
    case JsonType::Bool:
        WriteTag(node->ToBool() ? 3 : 1);
        break;
    case JsonType::Int:
        WriteSized(8, node->ToInt());
        break;
    case JsonType::Int64:
        WriteSized(8, node->ToInt64());
        break;
    case JsonType::Float: {
        const float value = node->ToFloat();
        uint32_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        const uint8_t bytes[5] = { 12, static_cast<uint8_t>(raw), static_cast<uint8_t>(raw >> 8),
            static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 24) };
        WriteTag(bytes[0]);
        WriteBytes(bytes + 1, 4);
        break;
    }
    case JsonType::String: {
        const JsonText& text = node->GetStringRef();
        WriteText(text.data(), text.size());
        break;
    }
    case JsonType::ObjectId: {
        uint8_t bytes[ObjectId::ByteSize];
        node->ToObjectId().ToBytes(bytes);
        WriteTag(128);
        WriteBytes(bytes, ObjectId::ByteSize);
        break;
    }
    case JsonType::Array: {
        const JsonArrayCollection* array = node->AsArray();
        WriteSized(32, array->GetCount());
        for (const JsonObject* item : array->GetItems())
            WriteValue(item);
        break;
    }
    case JsonType::Object: {
        const JsonObjectCollection* object = node->AsObject();
        WriteSized(36, object->GetCount());
        for (const JsonObjectCollection::Entry& member : object->GetMembers()) {
            if (HasFailed())
                break;
            if (member.name)
                WriteText(member.name->data(), member.name->size());
            else
                WriteText(nullptr, 0);
            WriteValue(member.value);
        }
        break;
    }
    default:
        WriteTag(0);
        break;
    }
}

}
