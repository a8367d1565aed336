#include "engine/render/JsonMemberList.h"

#include "engine/io/Stream.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/json/JsonTextReader.h"

#include <string>

namespace Kest {

namespace {

class Scanner {
public:
    Scanner(const char* text, int32_t length)
        : m_at(text)
        , m_end(text + length)
    {
        if (m_end - m_at >= 3 && static_cast<uint8_t>(m_at[0]) == 0xEF && static_cast<uint8_t>(m_at[1]) == 0xBB
            && static_cast<uint8_t>(m_at[2]) == 0xBF)
            m_at += 3;
    }

    // White space and comments, which the tree reader skips as well.
    void SkipSpace()
    {
        while (m_at < m_end) {
            const char c = *m_at;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_at;
            } else if (c == '/' && m_at + 1 < m_end && m_at[1] == '/') {
                while (m_at < m_end && *m_at != '\n')
                    ++m_at;
            } else if (c == '/' && m_at + 1 < m_end && m_at[1] == '*') {
                m_at += 2;
                while (m_at + 1 < m_end && !(m_at[0] == '*' && m_at[1] == '/'))
                    ++m_at;
                m_at = m_at + 1 < m_end ? m_at + 2 : m_end;
            } else {
                return;
            }
        }
    }

    bool Take(char c)
    {
        SkipSpace();
        if (m_at < m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool Peek(char c)
    {
        SkipSpace();
        return m_at < m_end && *m_at == c;
    }

    // A string literal, quotes included; the scanner stands on its quote.
    bool SkipString()
    {
        if (m_at >= m_end || *m_at != '"')
            return false;
        for (++m_at; m_at < m_end; ++m_at) {
            if (*m_at == '\\')
                ++m_at;
            else if (*m_at == '"') {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    // One value of any kind; nesting is counted, not recursed into.
    bool SkipValue()
    {
        SkipSpace();
        if (m_at >= m_end)
            return false;
        if (*m_at == '"')
            return SkipString();
        if (*m_at == '{' || *m_at == '[') {
            int depth = 0;
            while (m_at < m_end) {
                const char c = *m_at;
                if (c == '"') {
                    if (!SkipString())
                        return false;
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                ++m_at;
                if (depth == 0)
                    return true;
            }
            return false;
        }
        const char* start = m_at;
        while (m_at < m_end && *m_at != ',' && *m_at != '}' && *m_at != ']' && *m_at != ' ' && *m_at != '\t'
               && *m_at != '\r' && *m_at != '\n' && *m_at != '/')
            ++m_at;
        return m_at > start;
    }

    const char* Position() const { return m_at; }

private:
    const char* m_at;
    const char* m_end;
};

// The value of a text span, read by the tree reader inside a wrapper object
// so that scalars are read too.
std::unique_ptr<JsonObject> ReadSpan(const char* begin, const char* end)
{
    std::string text = "{\"v\":";
    text.append(begin, end);
    text += "}";
    std::unique_ptr<JsonObject> wrapper =
        JsonTextReader::ReadMemory(text.data(), static_cast<int32_t>(text.size()));
    JsonObjectCollection* members = wrapper ? wrapper->AsObject() : nullptr;
    return members ? members->Remove("v") : nullptr;
}

}

bool JsonMemberList::Read(Stream& stream)
{
    const std::vector<uint8_t> bytes = stream.ReadToEnd();
    return Read(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
}

bool JsonMemberList::Read(const char* text, int32_t length)
{
    m_members.clear();
    if (!text || length <= 0)
        return false;
    Scanner scanner(text, length);
    if (!scanner.Take('{'))
        return false;
    std::vector<Member> members;
    if (!scanner.Take('}')) {
        for (;;) {
            scanner.SkipSpace();
            const char* nameStart = scanner.Position();
            if (!scanner.SkipString())
                return false;
            const char* nameEnd = scanner.Position();
            if (!scanner.Take(':'))
                return false;
            scanner.SkipSpace();
            const char* valueStart = scanner.Position();
            if (!scanner.SkipValue())
                return false;
            const char* valueEnd = scanner.Position();

            Member member;
            std::unique_ptr<JsonObject> name = ReadSpan(nameStart, nameEnd);
            if (!name || !name->IsString())
                return false;
            member.name = name->GetStringRef().ToString();
            member.value = ReadSpan(valueStart, valueEnd);
            members.push_back(std::move(member));

            if (scanner.Take(','))
                continue;
            if (scanner.Take('}'))
                break;
            return false;
        }
    }
    scanner.SkipSpace();
    m_members = std::move(members);
    return true;
}

}
