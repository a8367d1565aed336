#include "testsupport/server/RecordedRequest.h"

#include <cctype>

namespace Kest::Testing {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Calls found(value) for the first parameter named name; false when there is none.
template <typename Found>
bool FindParam(std::string_view query, std::string_view name, Found found)
{
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        const size_t equals = item.find('=');
        if (Decode(item.substr(0, equals)) == name) {
            found(equals == std::string_view::npos ? std::string() : Decode(item.substr(equals + 1)));
            return true;
        }
        if (end == std::string_view::npos)
            break;
        query.remove_prefix(end + 1);
    }
    return false;
}

}

std::string RecordedRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (SameIgnoringCase(key, name))
            return value;
    }
    return {};
}

bool RecordedRequest::HasHeader(std::string_view name) const
{
    for (const auto& header : headers) {
        if (SameIgnoringCase(header.first, name))
            return true;
    }
    return false;
}

std::string RecordedRequest::Param(std::string_view name) const
{
    std::string value;
    FindParam(query, name, [&](std::string found) { value = std::move(found); });
    return value;
}

bool RecordedRequest::HasParam(std::string_view name) const
{
    return FindParam(query, name, [](const std::string&) {});
}

}
