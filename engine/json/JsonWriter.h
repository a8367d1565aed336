#pragma once

#include "engine/json/JsonError.h"
#include "engine/text/StringViewT.h"

#include <cstdint>

namespace Kest {

class JsonObject;
class Stream;

// Base of the JsonObject tree writers (binary and text). A writer handles one
// document per call and can be used again; every call resets its error kind.
class JsonWriter {
public:
    // Flag bits understood by the text writer; the binary writer ignores them.
    static constexpr int32_t FlagCompact = 1;         // no line feeds, no indentation
    static constexpr int32_t FlagEscapeControls = 2;  // control bytes as \u00xx

    JsonWriter() = default;
    virtual ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Writes the tree at the stream's current position; true when nothing failed.
    virtual bool Write(const JsonObject* root, Stream* stream, int32_t flags) = 0;
    // Creates or truncates the file and writes with flags 0.
    virtual bool Write(const JsonObject* root, StringViewT<char> path) = 0;

    JsonError GetError() const { return m_error; }
    int32_t GetFlags() const { return m_flags; }

protected:
    // Sets FileWriteException when the stream carries an error text; a stream
    // that failed before the call therefore fails the write as well.
    void CheckStream();

    JsonError m_error { JsonError::None };
    // Set for the duration of one write.
    Stream* m_stream { nullptr };
    int32_t m_flags { 0 };
};

}
