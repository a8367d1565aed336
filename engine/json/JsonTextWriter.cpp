#include "engine/json/JsonTextWriter.h"

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/JsonObject.h"
#include "engine/text/ObjectId.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Kest {

namespace {

// Escape of a byte inside a quoted text: the letter after the backslash, 'u'
// for \u00xx, or 0 when the byte is written as it is.
char EscapeLetter(unsigned char c, bool escapeControls)
{
    switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case 0x08: return 'b';
    case 0x09: return 't';
    case 0x0A: return 'n';
    case 0x0C: return 'f';
    case 0x0D: return 'r';
    // A raw zero byte would end the document for the reader.
    case 0x00: return 'u';
    default:
        return escapeControls && c < 0x20 ? 'u' : 0;
    }
}

}

JsonTextWriter::~JsonTextWriter() = default;

bool JsonTextWriter::Write(const JsonObject* root, Stream* stream, int32_t flags)
{
    m_flags = flags;
    m_error = JsonError::None;
    m_depth = 0;
    if (!stream || !stream->CanWrite()) {
        m_error = JsonError::FileWriteException;
        Log("[JsonTextWriter] Error: Failed opening a file for write.\n");
        return false;
    }
    m_stream = stream;
    WriteValue(root, false);
    m_stream = nullptr;
    return m_error == JsonError::None;
}

bool JsonTextWriter::Write(const JsonObject* root, StringViewT<char> path)
{
    std::unique_ptr<File> file = File::OpenWrite(StringT<char>(path));
    return Write(root, file.get(), 0);
}

bool JsonTextWriter::WriteStream(const JsonObject* root, Stream* stream, JsonError* code)
{
    JsonTextWriter writer;
    const bool written = writer.Write(root, stream, 0);
    if (code)
        *code = writer.GetError();
    return written;
}

bool JsonTextWriter::WriteFile(const JsonObject* root, StringViewT<char> path, JsonError* code)
{
    JsonTextWriter writer;
    const bool written = writer.Write(root, path);
    if (code)
        *code = writer.GetError();
    return written;
}

void JsonTextWriter::WriteRaw(const char* text, int32_t length)
{
    if (length > 0)
        m_stream->Write(text, length);
}

void JsonTextWriter::WriteRaw(const char* text)
{
    WriteRaw(text, static_cast<int32_t>(std::strlen(text)));
}

void JsonTextWriter::WriteChar(char c)
{
    m_stream->Write(&c, 1);
}

void JsonTextWriter::Indent()
{
    if (IsCompact() || m_depth <= 0)
        return;
    static const char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    constexpr int32_t chunk = static_cast<int32_t>(sizeof tabs - 1);
    for (int32_t left = m_depth; left > 0 && m_error != JsonError::FileWriteException; left -= chunk) {
        WriteRaw(tabs, left < chunk ? left : chunk);
        CheckStream();
    }
}

void JsonTextWriter::WriteQuoted(const char* text, int32_t length)
{
    const bool escapeControls = (m_flags & FlagEscapeControls) != 0;
    WriteChar('"');
    int32_t runStart = 0;
    for (int32_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const char letter = EscapeLetter(c, escapeControls);
        if (!letter)
            continue;
        WriteRaw(text + runStart, i - runStart);
        runStart = i + 1;
        if (letter == 'u') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u00%02x", c);
            WriteRaw(escape, 6);
        } else {
            const char escape[2] = { '\\', letter };
            WriteRaw(escape, 2);
        }
    }
    WriteRaw(text + runStart, length - runStart);
    WriteChar('"');
}

void JsonTextWriter::WriteValue(const JsonObject* node, bool isInline)
{
    if (!isInline)
        Indent();
    char number[64];
    switch (node ? node->GetType() : JsonType::Null) {
    case JsonType::Bool:
        WriteRaw(node->ToBool() ? "true" : "false");
        break;
    case JsonType::Int:
        WriteRaw(number, std::snprintf(number, sizeof number, "%i", node->ToInt()));
        break;
    case JsonType::Int64:
        WriteRaw(number, std::snprintf(number, sizeof number, "%" PRId64, node->ToInt64()));
        break;
    case JsonType::Float: {
        const float value = node->ToFloat();
        if (std::isnan(value))
            WriteRaw("NaN");
        else
            WriteRaw(number, std::snprintf(number, sizeof number, "%f", static_cast<double>(value)));
        break;
    }
    case JsonType::String: {
        const JsonText& text = node->GetStringRef();
        WriteQuoted(text.data(), text.size());
        break;
    }
    case JsonType::ObjectId: {
        const StringT<char> text = node->ToObjectId().ToString();
        WriteQuoted(text.data(), text.size());
        break;
    }
    case JsonType::Array:
        WriteArray(node, isInline);
        break;
    case JsonType::Object:
        WriteObject(node);
        break;
    default:
        WriteRaw("null");
        break;
    }
    CheckStream();
}

void JsonTextWriter::WriteArray(const JsonObject* node, bool isInline)
{
    const JsonArrayCollection* array = node->AsArray();
    const auto& items = array->GetItems();
    // Arrays of scalars stay on one line; arrays of containers put each item
    // on a line of its own. The first item decides.
    const bool itemsInline = items.empty() || !(items.front()->IsArray() || items.front()->IsObject());
    WriteChar(node->OpeningChar());
    if (!itemsInline && !IsCompact())
        WriteChar('\n');
    ++m_depth;
    for (size_t i = 0; i < items.size(); ++i) {
        WriteValue(items[i], itemsInline);
        if (i + 1 < items.size())
            WriteChar(',');
        if (!itemsInline && !IsCompact())
            WriteChar('\n');
    }
    --m_depth;
    if (!itemsInline)
        Indent();
    WriteChar(node->ClosingChar());
}

void JsonTextWriter::WriteObject(const JsonObject* node)
{
    const JsonObjectCollection* object = node->AsObject();
    const auto& members = object->GetMembers();
    WriteChar('{');
    if (!IsCompact())
        WriteChar('\n');
    ++m_depth;
    for (size_t i = 0; i < members.size(); ++i) {
        Indent();
        // Names are escaped like string values, so every name (the empty one
        // included) reads back as the same bytes.
        const JsonText* name = members[i].name.get();
        WriteQuoted(name ? name->data() : "", name ? name->size() : 0);
        WriteRaw(": ", 2);
        WriteValue(members[i].value, true);
        if (i + 1 < members.size())
            WriteChar(',');
        if (!IsCompact())
            WriteChar('\n');
    }
    --m_depth;
    Indent();
    WriteChar('}');
}

}
