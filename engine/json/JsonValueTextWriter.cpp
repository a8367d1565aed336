#include "engine/json/JsonValueTextWriter.h"

#include "engine/io/Stream.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"

#include <cmath>
#include <cstring>

namespace Kest::Json {

TextWriter::TextWriter(Stream* stream, bool pretty)
    : m_stream(stream)
    , m_pretty(pretty ? 1 : 0)
{
}

void TextWriter::Put(const char* bytes, int32_t count)
{
    if (m_stream && count > 0)
        m_stream->Write(bytes, count);
}

void TextWriter::Put(const char* text)
{
    Put(text, static_cast<int32_t>(std::strlen(text)));
}

void TextWriter::NewLineAndIndent()
{
    static constexpr char kStep[] = "    ";
    Put("\n", 1);
    for (int32_t i = 0; i < m_depth; ++i)
        Put(kStep, 4);
}

void TextWriter::Open(char bracket)
{
    Put(&bracket, 1);
    if (m_pretty) {
        ++m_depth;
        NewLineAndIndent();
    }
}

void TextWriter::Close(char bracket)
{
    if (m_pretty) {
        --m_depth;
        NewLineAndIndent();
    }
    Put(&bracket, 1);
}

void TextWriter::BeginArray() { Open('['); }
void TextWriter::BeginObject() { Open('{'); }
void TextWriter::EndArray() { Close(']'); }
void TextWriter::EndObject() { Close('}'); }

void TextWriter::Key(StringViewT<char> name)
{
    String(name);
    if (m_pretty)
        Put(": ", 2);
    else
        Put(":", 1);
}

void TextWriter::Null() { Put("null", 4); }

void TextWriter::String(StringViewT<char> text)
{
    Put("\"", 1);
    // Runs of bytes that need no escape go out in one write.
    const char* run = text.data();
    const char* end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        const char* escape = nullptr;
        switch (*p) {
        case '\b': escape = "\\b"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\f': escape = "\\f"; break;
        case '\r': escape = "\\r"; break;
        case '"': escape = "\\\""; break;
        case '/': escape = "\\/"; break;
        case '\\': escape = "\\\\"; break;
        default: continue;
        }
        Put(run, static_cast<int32_t>(p - run));
        Put(escape, 2);
        run = p + 1;
    }
    Put(run, static_cast<int32_t>(end - run));
    Put("\"", 1);
}

void TextWriter::Double(double value)
{
    if (std::isnan(value)) {
        Put("NaN", 3);
    } else if (std::isinf(value)) {
        Put(value < 0 ? "-Infinity" : "Infinity");
    } else {
        const StringT<char> text = StringFormat("%f", value);
        Put(text.data(), text.size());
    }
}

void TextWriter::Int64(int64_t value)
{
    const StringT<char> text = Int64ToString(value);
    Put(text.data(), text.size());
}

void TextWriter::Bool(bool value)
{
    if (value)
        Put("true", 4);
    else
        Put("false", 5);
}

void TextWriter::Separator()
{
    Put(",", 1);
    if (m_pretty)
        NewLineAndIndent();
}

}
