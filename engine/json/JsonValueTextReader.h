#pragma once

#include "engine/core/Array.h"
#include "engine/json/JsonValueReader.h"

#include <cstdint>

namespace Kest {
class Stream;
}

namespace Kest::Json {

// Strict reader of JSON text. The whole stream is read at construction; each
// Read then parses the next value from the copy, so one reader can deliver
// several documents written one after the other. The first fault ends the
// read with error kind 2 and an error text, and nothing of the partly read
// value survives. Comments (// and /* */) count as white space; a leading
// byte-order mark is skipped and the text is always taken as UTF-8.
class TextReader : public Reader {
public:
    // Deepest nesting of arrays and objects a document may have. The parser
    // descends one call level per bracket, so untrusted input must not choose
    // the depth.
    static constexpr int32_t MaxDepth = 512;

    // Reads the whole stream (null, unreadable, unsized or short: error kind 1
    // and no document). The stream is not used afterwards.
    explicit TextReader(Stream* stream);

    Value Read() override;
    int32_t GetError() const override { return m_error; }
    // The text of the last syntax fault; empty until one occurs.
    const StringT<char>& GetErrorText() const { return m_errorText; }

private:
    // Zero bytes after the text let the scanner look ahead (word compares,
    // the four digits of \u, the comment test) without bounds tests.
    static constexpr int32_t kPadding = 16;

    bool AtEnd() const { return m_cursor >= m_end; }
    void SkipSpaceAndComments();
    bool Fail(const char* text);

    bool ParseValue(Value& out);
    bool ParseWord(Value& out);
    bool ParseNumber(Value& out);
    bool ParseString(StringT<char>& out);
    bool ParseArray(Value& out);
    bool ParseObject(Value& out);

    int32_t m_error { ErrorNone };
    StringT<char> m_errorText;
    const char* m_cursor { nullptr };
    const char* m_end { nullptr };
    Array<char> m_buffer;
    bool m_hasDocument { false };
    int32_t m_depth { 0 };
};

}
