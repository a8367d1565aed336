#pragma once

#include "engine/json/JsonError.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class JsonObject;
class Stream;

// Reads a JsonObject tree. This class itself picks the format from the
// document's first byte (0x20..0x27, the tags of an array or object root, mean
// binary; anything else text) and hands the stream to the matching reader; the
// binary and text readers derive from it and read their own format only.
// A reader handles one document per call and can be used again.
class JsonReader {
public:
    // Document encodings, as the text reader finds them from the first bytes.
    static constexpr int32_t EncodingUtf32 = 0;
    static constexpr int32_t EncodingUtf8 = 1;
    static constexpr int32_t EncodingUtf16LE = 2;
    static constexpr int32_t EncodingUtf16BE = 3;
    static constexpr int32_t EncodingNone = 4;   // binary documents, or unrecognised bytes

    // Arrays and objects nested deeper than this are refused with
    // SyntaxException, so hostile documents cannot exhaust the stack.
    static constexpr int32_t MaxDepth = 512;

    JsonReader() = default;
    virtual ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // The tree, or null. A damaged document still gives what could be read,
    // with the error kind set.
    virtual std::unique_ptr<JsonObject> Read(Stream* stream, int32_t flags);
    // Opens the file for reading and reads it with the stream form; a file
    // that cannot be opened gives null with FileNotFoundException.
    virtual std::unique_ptr<JsonObject> Read(StringViewT<char> path);

    JsonError GetError() const { return m_error; }
    int32_t GetEncoding() const { return m_encoding; }
    int32_t GetFlags() const { return m_flags; }

    // One-call forms; code, when given, receives the final error kind.
    static std::unique_ptr<JsonObject> ReadStream(Stream* stream, JsonError* code = nullptr);
    static std::unique_ptr<JsonObject> ReadFile(StringViewT<char> path, JsonError* code = nullptr);
    // A length <= 0 gives null without reading (code is not written).
    static std::unique_ptr<JsonObject> ReadMemory(const void* bytes, int32_t length, JsonError* code = nullptr);

    // Scalar node factories shared by the readers and their callers.
    static std::unique_ptr<JsonObject> NewBool(bool value);
    static std::unique_ptr<JsonObject> NewInt(int32_t value);
    static std::unique_ptr<JsonObject> NewString(const StringT<char>& text);

protected:
    void Reset(int32_t flags);

    int32_t m_encoding { EncodingUtf32 };
    JsonError m_error { JsonError::None };
    // Stored by every read; no reader uses them.
    int32_t m_flags { 0 };
};

}
