#pragma once

#include "engine/json/JsonValueWriter.h"

#include <cstdint>

namespace Kest {
class Stream;
}

namespace Kest::Json {

// Writes JSON text straight into a stream. Compact output has no blanks and no
// line breaks at all; pretty output breaks after every opening bracket and
// separator and indents four blanks per level. Doubles are "%f" (six
// decimals), with NaN, Infinity and -Infinity for the values JSON lacks.
// Stream results are not checked: failures show in the stream's error text.
class TextWriter : public Writer {
public:
    // The stream is borrowed and must outlive the writer.
    TextWriter(Stream* stream, bool pretty);

    void BeginArray() override;
    void BeginObject() override;
    void EndArray() override;
    void EndObject() override;
    void Key(StringViewT<char> name) override;
    void Null() override;
    void String(StringViewT<char> text) override;
    void Double(double value) override;
    void Int64(int64_t value) override;
    void Bool(bool value) override;
    void Separator() override;

    int32_t GetDepth() const { return m_depth; }

private:
    void Put(const char* bytes, int32_t count);
    void Put(const char* text);
    void NewLineAndIndent();
    void Open(char bracket);
    void Close(char bracket);

    Stream* m_stream { nullptr };
    int32_t m_pretty { 0 };
    int32_t m_depth { 0 };
};

}
