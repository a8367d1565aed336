#include "engine/resources/SpineJson.h"

#include <cstdlib>
#include <cstring>

namespace Kest::Spine {

namespace {

const JsonNode& NullNode()
{
    static const JsonNode node;
    return node;
}

constexpr int MaxDepth = 256;

}

class JsonParser {
public:
    JsonParser(const char* text, size_t length) : m_text(text), m_end(text + length), m_at(text) {}

    bool Document(JsonNode& out, std::string& error)
    {
        SkipSpace();
        if (!Value(out, 0) || (SkipSpace(), m_at != m_end && *m_at != '\0')) {
            if (m_error.empty())
                m_error = "unexpected text";
            error = "Error parsing skeleton JSON: " + m_error + " at offset " + std::to_string(m_at - m_text) + ".";
            return false;
        }
        return true;
    }

private:
    void SkipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    bool Fail(const char* text)
    {
        m_error = text;
        return false;
    }

    bool Literal(const char* word)
    {
        const size_t length = std::strlen(word);
        if (static_cast<size_t>(m_end - m_at) < length || std::memcmp(m_at, word, length) != 0)
            return Fail("unknown literal");
        m_at += length;
        return true;
    }

    bool Value(JsonNode& out, int depth)
    {
        if (depth > MaxDepth)
            return Fail("nesting too deep");
        if (m_at == m_end)
            return Fail("unexpected end");
        switch (*m_at) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"':
            out.m_type = JsonNode::Type::String;
            return String(out.m_string);
        case 't':
            out.m_type = JsonNode::Type::Bool;
            out.m_bool = true;
            return Literal("true");
        case 'f':
            out.m_type = JsonNode::Type::Bool;
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            return Number(out);
        }
    }

    bool Number(JsonNode& out)
    {
        // The number is copied out first: strtod would read past an unterminated buffer.
        char buffer[64];
        size_t n = 0;
        while (m_at + n != m_end && n < sizeof(buffer) - 1 && std::strchr("+-0123456789.eE", m_at[n]) && m_at[n])
            ++n;
        if (n == 0)
            return Fail("unexpected character");
        std::memcpy(buffer, m_at, n);
        buffer[n] = '\0';
        char* end = nullptr;
        out.m_number = std::strtod(buffer, &end);
        if (end != buffer + n)
            return Fail("malformed number");
        out.m_type = JsonNode::Type::Number;
        m_at += n;
        return true;
    }

    static void AppendUtf8(std::string& text, uint32_t code)
    {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(uint32_t& code)
    {
        if (m_end - m_at < 4)
            return Fail("unexpected end");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return Fail("bad escape");
        }
        return true;
    }

    bool String(std::string& text)
    {
        ++m_at;
        while (m_at != m_end && *m_at != '"') {
            const char c = *m_at++;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (m_at == m_end)
                return Fail("unexpected end");
            const char e = *m_at++;
            switch (e) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'u': {
                uint32_t code = 0;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && m_end - m_at >= 6 && m_at[0] == '\\' && m_at[1] == 'u') {
                    m_at += 2;
                    uint32_t low = 0;
                    if (!Hex4(low))
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(text, code);
                break;
            }
            default: text += e; break;
            }
        }
        if (m_at == m_end)
            return Fail("unterminated string");
        ++m_at;
        return true;
    }

    bool Array(JsonNode& out, int depth)
    {
        out.m_type = JsonNode::Type::Array;
        ++m_at;
        SkipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            SkipSpace();
            out.m_elements.emplace_back();
            if (!Value(out.m_elements.back(), depth + 1))
                return false;
            SkipSpace();
            if (m_at == m_end)
                return Fail("unexpected end");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at == ']') {
                ++m_at;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool Object(JsonNode& out, int depth)
    {
        out.m_type = JsonNode::Type::Object;
        ++m_at;
        SkipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (m_at == m_end || *m_at != '"')
                return Fail("expected a member name");
            out.m_members.emplace_back();
            if (!String(out.m_members.back().first))
                return false;
            SkipSpace();
            if (m_at == m_end || *m_at != ':')
                return Fail("expected ':'");
            ++m_at;
            SkipSpace();
            if (!Value(out.m_members.back().second, depth + 1))
                return false;
            SkipSpace();
            if (m_at == m_end)
                return Fail("unexpected end");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at == '}') {
                ++m_at;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    const char* m_text;
    const char* m_end;
    const char* m_at;
    std::string m_error;
};

bool JsonNode::Parse(const char* text, size_t length, JsonNode& out, std::string& error)
{
    out = JsonNode();
    JsonParser parser(text, length);
    if (parser.Document(out, error))
        return true;
    out = JsonNode();
    return false;
}

const JsonNode& JsonNode::operator[](const char* name) const
{
    for (const auto& member : m_members) {
        if (member.first == name)
            return member.second;
    }
    return NullNode();
}

bool JsonNode::Has(const char* name) const
{
    for (const auto& member : m_members) {
        if (member.first == name)
            return true;
    }
    return false;
}

float JsonNode::AsFloat(float fallback) const
{
    return m_type == Type::Number ? static_cast<float>(m_number) : fallback;
}

int32_t JsonNode::AsInt(int32_t fallback) const
{
    if (m_type != Type::Number)
        return fallback;
    if (!(m_number > -2147483648.0 && m_number < 2147483647.0))
        return fallback;
    return static_cast<int32_t>(m_number);
}

bool JsonNode::AsBool(bool fallback) const
{
    if (m_type == Type::Bool)
        return m_bool;
    if (m_type == Type::Number)
        return m_number != 0.0;
    return fallback;
}

std::string JsonNode::String(const char* name, const std::string& fallback) const
{
    const JsonNode& node = (*this)[name];
    return node.m_type == Type::String ? node.m_string : fallback;
}

}
