#pragma once

#include "engine/json/JsonWriter.h"

#include <cstdint>

namespace Kest {

// Writes a tree as JSON text. The layout (flags 0): each object member on its
// own line indented by one tab per level, "name": value, a comma at line end
// except after the last; an array of scalars on one line without blanks
// ([1,2,3]); an array whose first item is a container puts each item on its
// own line. No line feed follows the root. Names and strings are escaped so
// that the reader gives back the same bytes.
class JsonTextWriter : public JsonWriter {
public:
    JsonTextWriter() = default;
    ~JsonTextWriter() override;

    using JsonWriter::Write;
    bool Write(const JsonObject* root, Stream* stream, int32_t flags) override;
    bool Write(const JsonObject* root, StringViewT<char> path) override;

    // One-call forms; code, when given, receives the final error kind.
    static bool WriteStream(const JsonObject* root, Stream* stream, JsonError* code = nullptr);
    static bool WriteFile(const JsonObject* root, StringViewT<char> path, JsonError* code = nullptr);

private:
    void WriteValue(const JsonObject* node, bool isInline);
    void WriteArray(const JsonObject* node, bool isInline);
    void WriteObject(const JsonObject* node);
    void WriteQuoted(const char* text, int32_t length);
    void WriteRaw(const char* text, int32_t length);
    void WriteRaw(const char* text);
    void WriteChar(char c);
    void Indent();
    bool IsCompact() const { return (m_flags & FlagCompact) != 0; }

    // Current indentation level.
    int32_t m_depth { 0 };
};

}
