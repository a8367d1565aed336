#include "engine/json/JsonTextReader.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/json/JsonArena.h"
#include "engine/json/JsonObject.h"
#include "engine/text/CharUtils.h"
#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Kest {

namespace {

// The document is followed by at least this many zero bytes, so the scanner can
// look a few characters ahead and stop at a zero byte without extra tests.
constexpr int64_t kTailBlock = 64;

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The four hex digits at text as a UTF-16 unit, or -1.
int32_t ReadHex4(const char* text)
{
    int32_t value = 0;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t digit = HexDigit(text[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

void AppendUtf8(StringT<char>& text, uint32_t codePoint)
{
    char bytes[4];
    int32_t count = 0;
    if (codePoint < 0x80) {
        bytes[count++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes[count++] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes[count++] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes[count++] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    text.Append(bytes, count);
}

// Single-precision value of a number token; 0 on a range error, like the C
// library's strtof with errno checked.
float ParseFloatToken(const char* start, const char* end)
{
    float value = 0;
    const std::from_chars_result result = std::from_chars(start, end, value);
    if (result.ec == std::errc() && std::fpclassify(value) != FP_SUBNORMAL)
        return value;
    if (result.ec == std::errc::result_out_of_range)
        return 0;
    // Forms from_chars does not take ("-.5") and values strtof flags as
    // underflow go the slow way for the same result as strtof.
    return ParseFloat(StringT<char>(start, static_cast<int32_t>(end - start)));
}

}

JsonTextReader::~JsonTextReader() = default;

std::unique_ptr<JsonObject> JsonTextReader::ReadStream(Stream* stream, JsonError* code)
{
    JsonTextReader reader;
    std::unique_ptr<JsonObject> root = reader.Read(stream, 0);
    if (code)
        *code = reader.GetError();
    return root;
}

std::unique_ptr<JsonObject> JsonTextReader::Read(Stream* stream, int32_t flags)
{
    Reset(flags);
    m_line = 0;
    m_depth = 0;
    if (!stream || !stream->CanRead()) {
        m_error = JsonError::FileNotFoundException;
        Log("[JsonTextReader] Error: Failed opening an empty file.\n");
        return nullptr;
    }
    const int32_t size = stream->GetSize();
    if (size <= 0) {
        m_error = JsonError::FileNotFoundException;
        Log("[JsonTextReader] Error: Failed opening a file '%s'.\n", stream->GetName().c_str());
        return nullptr;
    }
    // Size rounded up to a multiple of 64, plus 64: at least 64 zero bytes follow.
    const int64_t bufferSize = (static_cast<int64_t>(size) + kTailBlock - 1) / kTailBlock * kTailBlock + kTailBlock;
    m_buffer.reset(new char[static_cast<size_t>(bufferSize)]);
    std::memset(m_buffer.get() + size, 0, static_cast<size_t>(bufferSize - size));
    if (stream->Read(m_buffer.get(), size) != size) {
        m_buffer.reset();
        m_error = JsonError::FileReadException;
        Log("[JsonTextReader] Error: Failed reading a file '%s'.\n", stream->GetName().c_str());
        return nullptr;
    }

    const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.get());
    int32_t mark = 0;
    m_encoding = EncodingUtf8;
    if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) {
        m_encoding = EncodingUtf32;
        mark = 4;
    } else if (b[0] == 0x00 && b[1] == 0x00 && b[2] == 0x00 && b[3] == 0x00) {
        m_encoding = EncodingNone;
        m_error = JsonError::UnsupportedFormatException;
        m_buffer.reset();
        return nullptr;
    } else if (b[0] == 0xFF && b[1] == 0xFE) {
        const bool utf32 = b[2] == 0x00 && b[3] == 0x00;
        m_encoding = utf32 ? EncodingUtf32 : EncodingUtf16LE;
        mark = utf32 ? 4 : 2;
    } else if (b[0] == 0xFE && b[1] == 0xFF) {
        m_encoding = EncodingUtf16BE;
        mark = 2;
    } else if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        mark = 3;
    }
    if (m_encoding != EncodingUtf8) {
        // Reading goes on over the raw bytes; later faults replace the kind.
        m_error = JsonError::UnsupportedFormatException;
        Log("[JsonTextReader]: Warning: Unsupported JSON encoding.\n");
    }

    m_cursor = m_buffer.get() + (mark < size ? mark : size);
    m_limit = m_buffer.get() + size;

    std::unique_ptr<JsonObject> root;
    Token first;
    Scan(first);
    if (first.kind != TokenArrayOpen && first.kind != TokenObjectOpen) {
        m_error = JsonError::SyntaxException;
        Log("[JsonTextReader]: Error: A valid JSON document must be either an array or an object value.");
    } else {
        m_arena = std::make_unique<JsonArena>();
        m_names.assign(256, nullptr);
        m_nameCount = 0;
        // Bytes after the root are not examined.
        JsonObject* node = ParseValue(first);
        if (node != nullptr) {
            // The root's arena pointer now owns the tree's memory.
            m_arena.release();
            root.reset(node);
        }
        m_arena.reset();
        m_names.clear();
        m_pendingItems.clear();
        m_pendingMembers.clear();
    }
    m_buffer.reset();
    m_cursor = m_limit = nullptr;
    return root;
}

void JsonTextReader::SkipSpaceAndComments()
{
    for (;;) {
        for (;;) {
            const char c = *m_cursor;
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                break;
            ++m_cursor;
        }
        if (m_limit - m_cursor < 2 || m_cursor[0] != '/')
            return;
        if (m_cursor[1] == '*') {
            // The end is searched from the star itself, so "/*/" is a whole comment.
            const char* p = m_cursor + 1;
            for (;;) {
                if (m_limit - p < 2) {
                    for (; p < m_limit; ++p)
                        m_line += *p == '\n';
                    break;
                }
                if (p[0] == '*' && p[1] == '/') {
                    p += 2;
                    break;
                }
                m_line += *p == '\n';
                ++p;
            }
            m_cursor = p;
        } else {
            const char* p = m_cursor + 1;
            while (p < m_limit && *p != '\n')
                ++p;
            if (p < m_limit) {
                ++m_line;
                ++p;
            }
            m_cursor = p;
        }
    }
}

void JsonTextReader::Scan(Token& token)
{
    SkipSpaceAndComments();
    const char* p = m_cursor;
    token.start = p;
    const char c = p < m_limit ? *p : '\0';
    switch (c) {
    case '\0':
        // The end token consumes nothing, so a document really ends at its
        // first zero byte: every later scan finds the end again.
        token.kind = TokenEnd;
        break;
    case '[': token.kind = TokenArrayOpen; ++p; break;
    case ']': token.kind = TokenArrayClose; ++p; break;
    case '{': token.kind = TokenObjectOpen; ++p; break;
    case '}': token.kind = TokenObjectClose; ++p; break;
    case ',': token.kind = TokenComma; ++p; break;
    case ':': token.kind = TokenColon; ++p; break;
    case '"':
        token.kind = TokenString;
        token.escaped = false;
        ++p;
        while (p < m_limit) {
            if (*p == '\\') {
                token.escaped = true;
                // The escaped character is passed unexamined.
                p = m_limit - p > 2 ? p + 2 : m_limit;
                continue;
            }
            if (*p++ == '"')
                break;
        }
        break;
    case 't':
    case 'f':
    case 'n': {
        static const char* const words[3] = { "true", "false", "null" };
        const int32_t index = c == 't' ? 0 : c == 'f' ? 1 : 2;
        const size_t length = std::strlen(words[index]);
        if (static_cast<size_t>(m_limit - p) >= length && std::memcmp(p, words[index], length) == 0) {
            token.kind = TokenTrue + index;
            p += length;
        } else {
            token.kind = TokenOther;
            ++p;
        }
        break;
    }
    default:
        if (c == '-' || IsAsciiDigit(c)) {
            token.kind = TokenNumber;
            bool dot = false;
            bool exponent = false;
            for (; p < m_limit; ++p) {
                const char d = *p;
                if (d == '-' || IsAsciiDigit(d))
                    continue;
                if (d == '.' && !dot) {
                    dot = true;
                    continue;
                }
                if ((d == 'e' || d == 'E') && !exponent) {
                    exponent = true;
                    continue;
                }
                break;
            }
        } else {
            token.kind = TokenOther;
            ++p;
        }
        break;
    }
    token.end = p;
    m_cursor = p;
}

void JsonTextReader::Report(const char* text)
{
    m_error = JsonError::SyntaxException;
    Log("[JsonTextReader] %s in line '%i' \n", text, m_line);
}

void JsonTextReader::SkipTo(int32_t targetKind)
{
    Token token;
    do
        Scan(token);
    while (token.kind != targetKind && token.kind != TokenEnd);
}

void JsonTextReader::ReportAndSkip(const char* text, int32_t targetKind)
{
    Report(text);
    SkipTo(targetKind);
}

void JsonTextReader::SkipNested()
{
    // Flat walk to the matching close: no recursion, however deep the input.
    int64_t open = 1;
    Token token;
    while (open > 0) {
        Scan(token);
        if (token.kind == TokenEnd)
            break;
        if (token.kind == TokenArrayOpen || token.kind == TokenObjectOpen)
            ++open;
        else if (token.kind == TokenArrayClose || token.kind == TokenObjectClose)
            --open;
    }
}

template <typename Collection>
Collection* JsonTextReader::NewCollection()
{
    if (m_depth > 0)
        return m_arena->New<Collection>(m_arena.get());
    Collection* root = m_arena->NewRoot<Collection>(m_arena.get());
    root->m_flags |= JsonObject::FlagRoot;
    return root;
}

JsonObject* JsonTextReader::ParseValue(const Token& token)
{
    switch (token.kind) {
    case TokenNumber:
        return ParseNumber(token);
    case TokenString: {
        const JsonText* text = ParseString(token);
        if (text == nullptr)
            return nullptr;
        JsonObject* node = m_arena->New<JsonObject>(JsonType::String);
        node->m_value.text = text;
        return node;
    }
    case TokenTrue:
        return m_arena->New<JsonObject>(true);
    case TokenFalse:
        return m_arena->New<JsonObject>(false);
    case TokenNull:
        return m_arena->New<JsonObject>();
    case TokenArrayOpen: {
        if (m_depth >= MaxDepth) {
            Report("Arrays and objects nested too deep");
            SkipNested();
            return nullptr;
        }
        JsonArrayCollection* array = NewCollection<JsonArrayCollection>();
        ++m_depth;
        FillArray(*array);
        --m_depth;
        return array;
    }
    case TokenObjectOpen: {
        if (m_depth >= MaxDepth) {
            Report("Arrays and objects nested too deep");
            SkipNested();
            return nullptr;
        }
        JsonObjectCollection* object = NewCollection<JsonObjectCollection>();
        ++m_depth;
        FillObject(*object);
        --m_depth;
        return object;
    }
    default:
        Report("Syntax error: value, object or array expected.");
        return nullptr;
    }
}

JsonObject* JsonTextReader::ParseNumber(const Token& token)
{
    const char* start = token.start;
    const char* end = token.end;
    const int32_t length = static_cast<int32_t>(end - start);

    // Most numbers are plain integers ("-" and up to 18 digits) or plain
    // decimals (up to 15 digits with one point), which one pass reads exactly.
    {
        const bool negative = *start == '-';
        const char* p = start + (negative ? 1 : 0);
        uint64_t mantissa = 0;
        int32_t digits = 0;
        int32_t fractionDigits = -1;   // -1: no point
        for (; p < end; ++p) {
            const char c = *p;
            if (IsAsciiDigit(c)) {
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
                ++digits;
                fractionDigits += fractionDigits >= 0 ? 1 : 0;
            } else if (c == '.' && fractionDigits < 0 && digits > 0) {
                fractionDigits = 0;
            } else {
                break;
            }
            if (digits > 18)
                break;
        }
        if (p == end && digits > 0 && fractionDigits < 0) {
            const int64_t value = negative ? -static_cast<int64_t>(mantissa) : static_cast<int64_t>(mantissa);
            if (value >= INT32_MIN && value <= INT32_MAX)
                return m_arena->New<JsonObject>(static_cast<int32_t>(value));
            return m_arena->New<JsonObject>(value);
        }
        if (p == end && fractionDigits > 0 && digits <= 15) {
            // Both operands are exact doubles, so the quotient is the correctly
            // rounded double of the decimal. Rounding that to float gives the
            // correctly rounded float too, unless the double lies next to a
            // point halfway between two floats (its low 29 bits near
            // 0x10000000): those few take the general parser.
            static const double powers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
                1e13, 1e14, 1e15 };
            const double quotient = static_cast<double>(mantissa) / powers[fractionDigits];
            uint64_t bits = 0;
            std::memcpy(&bits, &quotient, sizeof bits);
            const uint64_t low = bits & ((uint64_t { 1 } << 29) - 1);
            if (low + 1 < 0x10000000 || low > 0x10000001) {
                const float value = static_cast<float>(quotient);
                return m_arena->New<JsonObject>(negative ? -value : value);
            }
        }
    }

    for (const char* p = start; p < end; ++p) {
        if (*p == '.' || *p == 'e' || *p == 'E')
            return m_arena->New<JsonObject>(ParseFloatToken(start, end));
    }
    // Up to nine characters always fit 32 bits; longer texts may need 64.
    if (length > 9) {
        const int64_t value = ParseInt64(StringViewT<char>(start, length));
        if (value >= INT32_MIN && value <= INT32_MAX)
            return m_arena->New<JsonObject>(static_cast<int32_t>(value));
        return m_arena->New<JsonObject>(value);
    }
    return m_arena->New<JsonObject>(ParseInt(StringViewT<char>(start, length)));
}

const JsonText* JsonTextReader::ParseString(const Token& token)
{
    if (!token.escaped) {
        // The text runs to the closing quote, or to the end of an unclosed string.
        const char* text = token.start + 1;
        const char* stop = token.end;
        if (stop - 1 > token.start && stop[-1] == '"')
            --stop;
        return m_arena->NewText(text, static_cast<int32_t>(stop - text));
    }
    if (!DecodeEscapes(token, m_scratch))
        return nullptr;
    return m_arena->NewText(m_scratch.data(), m_scratch.size());
}

const JsonText* JsonTextReader::InternName(const char* text, int32_t length)
{
    const uint32_t hash = HashText(StringViewT<char>(text, length));
    size_t mask = m_names.size() - 1;
    size_t cell = hash & mask;
    for (; m_names[cell] != nullptr; cell = (cell + 1) & mask) {
        const JsonText* name = m_names[cell];
        if (name->GetHash() == hash && *name == StringViewT<char>(text, length))
            return name;
    }
    const JsonText* name = m_arena->NewName(text, length, hash);
    m_names[cell] = name;
    if (++m_nameCount * 2 > static_cast<int32_t>(m_names.size())) {
        std::vector<const JsonText*> grown(m_names.size() * 2, nullptr);
        mask = grown.size() - 1;
        for (const JsonText* known : m_names) {
            if (known == nullptr)
                continue;
            size_t place = known->GetHash() & mask;
            while (grown[place] != nullptr)
                place = (place + 1) & mask;
            grown[place] = known;
        }
        m_names.swap(grown);
    }
    return name;
}

bool JsonTextReader::DecodeEscapes(const Token& token, StringT<char>& text)
{
    text.Clear();
    const char* p = token.start + 1;
    const char* end = token.end;

    // Most texts hold no escape: one copy of the whole run.
    const char* run = p;
    while (run < end && *run != '"' && *run != '\\')
        ++run;
    if (run == end || *run == '"') {
        text.Append(p, static_cast<int32_t>(run - p));
        return true;
    }

    text.Reserve(static_cast<int32_t>(end - p));
    text.Append(p, static_cast<int32_t>(run - p));
    p = run;
    while (p < end && *p != '"') {
        if (*p != '\\') {
            const char* from = p;
            while (p < end && *p != '"' && *p != '\\')
                ++p;
            text.Append(from, static_cast<int32_t>(p - from));
            continue;
        }
        if (end - p < 2) {
            Report("Empty escape sequence in string");
            return false;
        }
        const char letter = p[1];
        p += 2;
        switch (letter) {
        case '"': text.Append('"'); break;
        case '/': text.Append('/'); break;
        case '\\': text.Append('\\'); break;
        case 'b': text.Append('\x08'); break;
        case 'f': text.Append('\x0C'); break;
        case 'n': text.Append('\x0A'); break;
        case 'r': text.Append('\x0D'); break;
        case 't': text.Append('\x09'); break;
        case 'u': {
            const int32_t unit = end - p >= 4 ? ReadHex4(p) : -1;
            if (unit < 0) {
                Report("Bad escape sequence in string");
                return false;
            }
            p += 4;
            uint32_t codePoint = static_cast<uint32_t>(unit);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const int32_t low = end - p >= 6 && p[0] == '\\' && p[1] == 'u' ? ReadHex4(p + 2) : -1;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00);
                    p += 6;
                } else {
                    // A lone half of a pair has no UTF-8 form.
                    codePoint = 0xFFFD;
                }
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                codePoint = 0xFFFD;
            }
            AppendUtf8(text, codePoint);
            break;
        }
        default:
            Report("Bad escape sequence in string");
            return false;
        }
    }
    return true;
}

void JsonTextReader::FillArray(JsonArrayCollection& array)
{
    // Items wait on a stack shared by all levels and move in at the close, so
    // the array's list is carved once, at its final size.
    const size_t first = m_pendingItems.size();
    ParseItems();
    const size_t count = m_pendingItems.size() - first;
    if (count > 0) {
        auto** items = static_cast<JsonObject**>(m_arena->Allocate(sizeof(JsonObject*) * count));
        std::memcpy(items, m_pendingItems.data() + first, sizeof(JsonObject*) * count);
        array.SetItems(items, static_cast<int32_t>(count));
    }
    m_pendingItems.resize(first);
}

void JsonTextReader::ParseItems()
{
    Token token;
    Scan(token);
    // The end of the document ends the array silently.
    while (token.kind != TokenArrayClose && token.kind != TokenEnd) {
        if (token.kind == TokenComma) {
            Report("Unnecessary ',' member separator");
            Scan(token);
            continue;
        }
        JsonObject* item = ParseValue(token);
        if (item != nullptr)
            m_pendingItems.push_back(item);
        Scan(token);
        if (token.kind == TokenArrayClose)
            break;
        if (token.kind == TokenComma) {
            Scan(token);
            continue;
        }
        Report("Missing ',' after object declaration");
        // The token is read again as the next item.
        if (m_cursor > token.start)
            m_cursor = token.start;
        Scan(token);
    }
}

void JsonTextReader::FillObject(JsonObjectCollection& object)
{
    // Members wait like array items; inserting them in order gives the same
    // object (a repeated name keeps its first place and takes the last value).
    const size_t first = m_pendingMembers.size();
    ParseMembers();
    object.Reserve(static_cast<int32_t>(m_pendingMembers.size() - first));
    for (size_t i = first; i < m_pendingMembers.size(); ++i) {
        const JsonObjectCollection::Entry& member = m_pendingMembers[i];
        object.InsertMember(member.name.get(), member.value);
    }
    m_pendingMembers.resize(first);
}

void JsonTextReader::ParseMembers()
{
    Token token;
    Scan(token);
    for (;;) {
        if (token.kind == TokenEnd) {
            Log("[JsonTextReader]: Error: Unexpected file end.");
            m_error = JsonError::UnexpectedFileEnd;
            return;
        }
        if (token.kind == TokenObjectClose)
            return;
        if (token.kind == TokenComma) {
            Report("Unnecessary ',' array separator");
            Scan(token);
            continue;
        }
        if (token.kind != TokenString) {
            ReportAndSkip("Invalid object member name", TokenObjectClose);
            Scan(token);
            continue;
        }
        const JsonText* name = nullptr;
        if (!token.escaped) {
            const char* text = token.start + 1;
            const char* stop = token.end;
            if (stop - 1 > token.start && stop[-1] == '"')
                --stop;
            name = InternName(text, static_cast<int32_t>(stop - text));
        } else {
            if (!DecodeEscapes(token, m_scratch)) {
                // The bad escape was reported; the member is dropped like a bad name.
                SkipTo(TokenObjectClose);
                Scan(token);
                continue;
            }
            name = InternName(m_scratch.data(), m_scratch.size());
        }

        Token colon;
        Scan(colon);
        if (colon.kind != TokenColon) {
            ReportAndSkip("Missing ':' after object member name", TokenObjectClose);
            ReportAndSkip("Missing '}' or object member name", TokenObjectClose);
            return;
        }

        Token valueToken;
        Scan(valueToken);
        JsonObject* value = ParseValue(valueToken);
        const bool hadValue = value != nullptr;
        if (value != nullptr)
            m_pendingMembers.push_back(JsonObjectCollection::Entry { JsonObjectCollection::MemberName(name), value });

        Token next;
        Scan(next);
        if (!hadValue) {
            // Resynchronise: the token after a bad value is dropped, then
            // tokens are skipped to a separator, a close, or a token that
            // stands before a blank or a line feed.
            for (;;) {
                const char* before = m_cursor;
                Scan(next);
                if (next.kind == TokenObjectClose || next.kind == TokenComma || next.kind == TokenEnd)
                    break;
                if (*m_cursor == ' ' || *m_cursor == '\n')
                    break;
                if (m_cursor == before && m_cursor < m_limit)
                    ++m_cursor;
            }
        }
        if (next.kind == TokenObjectClose)
            return;
        if (next.kind == TokenComma) {
            Scan(token);
            continue;
        }
        Report("Missing ',' after object declaration");
        if (m_cursor > next.start)
            m_cursor = next.start;
        Scan(token);
    }
}

}
