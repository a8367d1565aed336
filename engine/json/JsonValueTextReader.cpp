#include "engine/json/JsonValueTextReader.h"

#include "engine/io/Stream.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

#include <cstring>

namespace Kest::Json {

namespace {

constexpr const char* kUnexpectedEnd = "Unexpected end of file.";
constexpr const char* kWhitespaceExpected = "Whitespace expected.";
constexpr const char* kMissingColon = "Missing ':' in property.";
constexpr const char* kValueExpected = "Value expected";
constexpr const char* kBadUnicodeEscape = "Bad \\u sequence.";
constexpr const char* kBadEscape = "Bad escape sequence in a string.";
constexpr const char* kQuoteExpected = "\" expected";
constexpr const char* kNestingTooDeep = "Nesting too deep.";

bool IsBlank(char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

bool IsDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

bool IsFourHexDigits(const char* p)
{
    return HexDigit(p[0]) >= 0 && HexDigit(p[1]) >= 0 && HexDigit(p[2]) >= 0 && HexDigit(p[3]) >= 0;
}

char16_t FourHexDigits(const char* p)
{
    return static_cast<char16_t>((HexDigit(p[0]) << 12) | (HexDigit(p[1]) << 8) | (HexDigit(p[2]) << 4) | HexDigit(p[3]));
}

// Keeps the nesting count right on every way out of a container parse.
class DepthGuard {
public:
    explicit DepthGuard(int32_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& m_depth;
};

}

TextReader::TextReader(Stream* stream)
{
    if (!stream || !stream->CanRead()) {
        m_error = ErrorUnreadable;
        return;
    }
    const int32_t size = stream->GetSize();
    if (size < 0 || size > INT32_MAX - kPadding) {
        m_error = ErrorUnreadable;
        return;
    }
    m_buffer.SetSize(size + kPadding);   // the padding stays zero
    if (stream->Read(m_buffer.Data(), size) != size) {
        m_buffer.Free();
        m_error = ErrorUnreadable;
        return;
    }
    m_hasDocument = true;

    const char* start = m_buffer.Data();
    m_end = start + size;
    const auto* b = reinterpret_cast<const unsigned char*>(start);
    int32_t mark = 0;
    if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        mark = 3;
    else if (b[0] == 0xFE && b[1] == 0xFF)
        mark = 2;
    else if (b[0] == 0xFF && b[1] == 0xFE)
        mark = (b[2] == 0 && b[3] == 0) ? 4 : 2;
    else if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        mark = 4;
    // A mark test may look into the padding; the cursor never goes past the text.
    m_cursor = mark <= size ? start + mark : m_end;
}

Value TextReader::Read()
{
    if (!m_hasDocument) {
        m_error = ErrorUnreadable;
        return Value();
    }
    m_depth = 0;
    SkipSpaceAndComments();
    if (AtEnd())
        return Value();
    Value result;
    if (!ParseValue(result))
        return Value();
    return result;
}

bool TextReader::Fail(const char* text)
{
    m_error = ErrorSyntax;
    m_errorText = text;
    return false;
}

void TextReader::SkipSpaceAndComments()
{
    for (;;) {
        while (m_cursor < m_end && IsBlank(*m_cursor))
            ++m_cursor;
        if (m_end - m_cursor < 3 || m_cursor[0] != '/')
            return;
        if (m_cursor[1] == '/') {
            const char* p = m_cursor + 2;
            while (p < m_end && *p != '\n')
                ++p;
            m_cursor = p < m_end ? p + 1 : m_end;
        } else if (m_cursor[1] == '*') {
            // The closing search starts at the opening "*" itself, so "/*/"
            // is a whole comment.
            const char* p = m_cursor + 1;
            while (p + 1 < m_end && !(p[0] == '*' && p[1] == '/'))
                ++p;
            m_cursor = p + 1 < m_end ? p + 2 : m_end;
        } else {
            return;   // the value parser rejects the "/"
        }
    }
}

bool TextReader::ParseValue(Value& out)
{
    SkipSpaceAndComments();
    if (AtEnd())
        return Fail(kUnexpectedEnd);
    const char c = *m_cursor;
    if (c == '{')
        return ParseObject(out);
    if (c == '[')
        return ParseArray(out);
    if (c == '"') {
        StringT<char> text;
        if (!ParseString(text))
            return false;
        out = Value(std::move(text));
        return true;
    }
    if (c == '-' || IsDigitByte(c))
        return ParseNumber(out);
    return ParseWord(out);
}

bool TextReader::ParseWord(Value& out)
{
    // What follows the word is not examined: "trueX" reads true and leaves X.
    if (std::memcmp(m_cursor, "true", 4) == 0) {
        m_cursor += 4;
        out = Value(true);
        return true;
    }
    if (std::memcmp(m_cursor, "false", 5) == 0) {
        m_cursor += 5;
        out = Value(false);
        return true;
    }
    if (std::memcmp(m_cursor, "null", 4) == 0) {
        m_cursor += 4;
        out = Value(nullptr);
        return true;
    }
    return Fail(kValueExpected);
}

bool TextReader::ParseNumber(Value& out)
{
    const char* p = m_cursor;
    if (*p == '-')
        ++p;
    bool dot = false;
    bool exponent = false;
    while (p < m_end) {
        const char c = *p;
        if (IsDigitByte(c)) {
            ++p;
        } else if (c == '.' && !dot && !exponent) {
            dot = true;
            ++p;
        } else if ((c == 'e' || c == 'E') && !exponent) {
            exponent = true;
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
        } else {
            break;
        }
    }
    const int32_t length = static_cast<int32_t>(p - m_cursor);
    if (dot || exponent)
        out = Value(static_cast<double>(ParseFloat(StringT<char>(m_cursor, length))));
    else
        out = Value(ParseInt64(StringViewT<char>(m_cursor, length)));
    m_cursor = p;
    return true;
}

bool TextReader::ParseString(StringT<char>& out)
{
    if (AtEnd() || *m_cursor != '"')
        return Fail(kQuoteExpected);
    const char* begin = m_cursor + 1;
    const char* p = begin;
    bool escaped = false;
    for (;;) {
        if (p >= m_end)
            return Fail(kUnexpectedEnd);
        const char c = *p;
        if (c == '"')
            break;
        if (c != '\\') {
            ++p;
            continue;
        }
        if (p + 1 >= m_end)
            return Fail(kUnexpectedEnd);
        escaped = true;
        switch (p[1]) {
        case '"': case '/': case '\\': case 'b': case 'f': case 'n': case 'r': case 't':
            p += 2;
            break;
        case 'u':
            // The four digits lie in the text: the zero padding is no hex digit.
            if (!IsFourHexDigits(p + 2))
                return Fail(kBadUnicodeEscape);
            p += 6;
            break;
        default:
            return Fail(kBadEscape);
        }
    }
    const char* close = p;
    m_cursor = close + 1;

    const int32_t length = static_cast<int32_t>(close - begin);
    if (!escaped) {
        out = StringT<char>(begin, length);
        return true;
    }

    // \u units are collected and converted together, so that a surrogate pair
    // written as two escapes becomes one four-byte character; a lone surrogate
    // still gives its own three bytes.
    StringT<char> text;
    text.Reserve(length);
    StringT<char16_t> units;
    auto flushUnits = [&] {
        if (!units.empty()) {
            text.Append(WideToUtf8(units.data(), units.size()));
            units.Clear();
        }
    };
    for (const char* q = begin; q < close;) {
        if (*q != '\\') {
            flushUnits();
            const char* run = q;
            while (q < close && *q != '\\')
                ++q;
            text.Append(run, static_cast<int32_t>(q - run));
            continue;
        }
        const char kind = q[1];
        if (kind == 'u') {
            units.Append(FourHexDigits(q + 2));
            q += 6;
            continue;
        }
        flushUnits();
        char decoded;
        switch (kind) {
        case '"': decoded = '"'; break;
        case '/': decoded = '/'; break;
        case '\\': decoded = '\\'; break;
        case 'b': decoded = '\b'; break;
        case 'f': decoded = '\f'; break;
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        default: return Fail(kBadEscape);
        }
        text.Append(decoded);
        q += 2;
    }
    flushUnits();
    out = std::move(text);
    return true;
}

bool TextReader::ParseArray(Value& out)
{
    if (m_depth >= MaxDepth)
        return Fail(kNestingTooDeep);
    DepthGuard guard(m_depth);

    Value result = Value::MakeArray();
    ++m_cursor;
    SkipSpaceAndComments();
    for (;;) {
        if (AtEnd())
            return Fail(kUnexpectedEnd);
        if (*m_cursor == ']') {
            ++m_cursor;
            break;
        }
        Value element;
        if (!ParseValue(element))
            return false;
        result.Append(std::move(element));
        SkipSpaceAndComments();
        if (*m_cursor == ',') {
            ++m_cursor;
            SkipSpaceAndComments();
        } else if (*m_cursor != ']') {
            // Also at the end of the text: the padding byte is neither.
            return Fail(kWhitespaceExpected);
        }
    }
    out = std::move(result);
    return true;
}

bool TextReader::ParseObject(Value& out)
{
    if (m_depth >= MaxDepth)
        return Fail(kNestingTooDeep);
    DepthGuard guard(m_depth);

    Value result = Value::MakeObject();
    ++m_cursor;
    SkipSpaceAndComments();
    for (;;) {
        if (AtEnd())
            return Fail(kUnexpectedEnd);
        if (*m_cursor == '}') {
            ++m_cursor;
            break;
        }
        StringT<char> name;
        if (!ParseString(name))
            return false;
        SkipSpaceAndComments();
        if (AtEnd() || *m_cursor != ':')
            return Fail(kMissingColon);
        ++m_cursor;
        Value member;
        if (!ParseValue(member))
            return false;
        // A repeated name keeps its first value.
        result.SetMember(std::move(name), std::move(member));
        SkipSpaceAndComments();
        if (*m_cursor == ',') {
            ++m_cursor;
            SkipSpaceAndComments();
        } else if (*m_cursor != '"' && *m_cursor != '}') {
            return Fail(kWhitespaceExpected);
        }
    }
    out = std::move(result);
    return true;
}

}
