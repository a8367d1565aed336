#include "engine/xml/XmlReader.h"

#include "engine/io/File.h"
#include "engine/io/Stream.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

#include <cstdlib>
#include <cstring>

namespace Kest {

namespace {

// The longest entity name that is looked up ("apos", "quot", "nbsp", "#65535"
// fit); a ';' further away leaves the '&' as plain text.
constexpr int32_t kEntitySearch = 7;

void AppendUtf8Unit(uint32_t unit, StringT<char>& out)
{
    if (unit < 0x80) {
        out.Append(static_cast<char>(unit));
    } else if (unit < 0x800) {
        out.Append(static_cast<char>(0xC0 | (unit >> 6)));
        out.Append(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        out.Append(static_cast<char>(0xE0 | (unit >> 12)));
        out.Append(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        out.Append(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

// Appends the replacement of the entity name (without '&' and ';').
void AppendEntity(const char* name, int32_t length, StringT<char>& out)
{
    struct Named {
        const char* name;
        char replacement;
    };
    static constexpr Named kNamed[] = {
        { "lt", '<' }, { "gt", '>' }, { "amp", '&' }, { "apos", '\'' }, { "quot", '"' },
        { "nbsp", ' ' }, { "cr", '\n' },
    };
    for (const Named& entry : kNamed) {
        if (static_cast<int32_t>(std::strlen(entry.name)) == length && std::memcmp(entry.name, name, length) == 0) {
            out.Append(entry.replacement);
            return;
        }
    }
    if (name[0] == '#' && length >= 3) {
        char digits[kEntitySearch] {};
        std::memcpy(digits, name + 1, length - 1);
        uint32_t number = 0;
        if (digits[0] == 'x')
            number = static_cast<uint32_t>(std::strtoul(digits + 1, nullptr, 16));
        else
            number = static_cast<uint32_t>(StrToL(digits, nullptr, 0));
        number &= 0xFFFF;
        if (number != 0) {
            AppendUtf8Unit(number, out);
            return;
        }
    }
    out.Append('&');
}

}

XmlReader::XmlReader(Stream& stream)
{
    ReadInput(stream);
}

XmlReader::XmlReader(const StringT<char>& path)
{
    m_path = path;
    if (std::unique_ptr<File> file = File::OpenRead(path))
        ReadInput(*file);
}

XmlReader::XmlReader(const char* text, bool silent)
{
    m_silent = silent;
    m_encoding = XmlEncoding::UTF8;
    m_position = text;
}

XmlReader::~XmlReader() = default;

void XmlReader::ReadInput(Stream& stream)
{
    // Stream::ReadToEnd's rule, read straight into a buffer that already has
    // room for the end marks: large documents are copied once.
    const int32_t position = stream.GetPosition();
    const int32_t size = stream.GetSize();
    if (position < 0 || size < 0 || size <= position)
        return;
    const int32_t remaining = size - position;
    m_input.resize(static_cast<size_t>(remaining) + 2);
    if (stream.Read(m_input.data(), remaining) != remaining) {
        m_input.clear();
        return;
    }
    m_inputSize = remaining;
}

XmlEncoding XmlReader::DetectEncoding(const uint8_t* bytes, int32_t count, int32_t& skipped, bool& unknownDeclared)
{
    skipped = 0;
    unknownDeclared = false;
    if (count <= 3)
        return XmlEncoding::Unknown;
    const uint8_t b0 = bytes[0], b1 = bytes[1], b2 = bytes[2], b3 = bytes[3];
    if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
        skipped = 3;
        return XmlEncoding::UTF8;
    }
    if (b0 == 0xFF && b1 == 0xFE) {
        skipped = 2;
        return (b2 == 0 && b3 == 0) ? XmlEncoding::Unknown : XmlEncoding::UTF16;
    }
    if (b0 == 0xFE && b1 == 0xFF) {
        skipped = 2;
        return (b2 == 0 && b3 == 0) ? XmlEncoding::Unknown : XmlEncoding::UTF16BE;
    }
    if (b0 == 0 && b1 == 0)
        return XmlEncoding::Unknown;
    if (b0 == 0x3C && b1 == 0 && b2 == 0x3F && b3 == 0)
        return XmlEncoding::UTF16;
    if (b0 == 0 && b1 == 0x3C && b2 == 0 && b3 == 0x3F)
        return XmlEncoding::UTF16BE;

    // UTF-8 without a mark, unless the declaration says otherwise. The
    // declaration is only trusted when everything up to its '>' is UTF-8.
    const auto* close = static_cast<const uint8_t*>(std::memchr(bytes, '>', std::strlen(reinterpret_cast<const char*>(bytes))));
    if (!close)
        return XmlEncoding::UTF8;
    const int32_t prefix = static_cast<int32_t>(close - bytes) + 1;
    for (int32_t at = 0; at < prefix;) {
        int32_t consumed = 0;
        DecodeUtf8Char(bytes + at, prefix - at, consumed);
        if (consumed == 0)
            return XmlEncoding::UTF8;
        at += consumed;
    }
    // A failing look-ahead reports nothing: the real read meets the same fault
    // at the same place and reports it there.
    XmlReader probe(reinterpret_cast<const char*>(bytes), true);
    if (!probe.Read() || probe.GetNodeType() != XmlNodeType::Declaration)
        return XmlEncoding::UTF8;
    const int32_t index = probe.FindAttribute("encoding");
    if (index < 0)
        return XmlEncoding::UTF8;
    const StringT<char>& name = probe.GetAttributeValue(index);
    if (StrICmp(name.c_str(), "utf-8") == 0)
        return XmlEncoding::UTF8;
    if (StrICmp(name.c_str(), "windows-1251") == 0)
        return XmlEncoding::Windows1251;
    unknownDeclared = true;
    return XmlEncoding::UTF8;
}

bool XmlReader::LoadInput()
{
    const int32_t count = m_inputSize;
    if (count <= 3) {
        ReportError(nullptr);
        return false;
    }
    m_input[count] = 0;
    m_input[count + 1] = 0;
    int32_t skipped = 0;
    bool unknownDeclared = false;
    m_encoding = DetectEncoding(m_input.data(), count, skipped, unknownDeclared);
    if (unknownDeclared) {
        ReportError("Unknown XML encoding specified.");
        return false;
    }
    if (m_encoding != XmlEncoding::UTF8 && m_encoding != XmlEncoding::Windows1251) {
        ReportErrorFormat("The loaded file %s is of unsupported encoding %s", m_path.c_str(),
            GetXmlEncodingName(m_encoding));
        return false;
    }
    m_parseLength = count + 2 - skipped;
    m_position = reinterpret_cast<const char*>(m_input.data()) + skipped;
    return true;
}

void XmlReader::DecodeAttributeValue(const char* begin, const char* end, StringT<char>& out) const
{
    const char* amp = static_cast<const char*>(std::memchr(begin, '&', static_cast<size_t>(end - begin)));
    if (!amp) {
        out.Assign(begin, static_cast<int32_t>(end - begin));
        return;
    }
    out.Assign(begin, static_cast<int32_t>(amp - begin));
    const char* p = amp;
    while (p < end) {
        if (*p != '&') {
            const char* next = static_cast<const char*>(std::memchr(p, '&', static_cast<size_t>(end - p)));
            if (!next)
                next = end;
            out.Append(p, static_cast<int32_t>(next - p));
            p = next;
            continue;
        }
        // The value ends where its copy would end: at the closing quote.
        int32_t semicolon = 0;
        for (int32_t k = 1; k <= kEntitySearch && p + k < end && p[k] != 0; ++k) {
            if (p[k] == ';') {
                semicolon = k;
                break;
            }
        }
        if (semicolon == 0) {
            out.Append('&');
            ++p;
        } else if (semicolon == 1) {
            out.Append("&;", 2);
            p += 2;
        } else {
            AppendEntity(p + 1, semicolon - 1, out);
            p += semicolon + 1;
        }
    }
}

void XmlReader::ReportIllegalNameStart(char character)
{
    // The end of the input as '%c' would cut the log line at its zero byte.
    if (character == 0) {
        ReportError("The character #x0000 is illegal at the begining of an XML name.");
        return;
    }
    ReportErrorFormat("The character '%c' is illegal at the begining of an XML name.", character);
}

bool XmlReader::ReadElementBoolean()
{
    ReadStartElement();
    bool result = false;
    bool valid = false;
    if (MoveToText()) {
        if (m_value == "0" || m_value == "false") {
            valid = true;
        } else if (m_value == "1" || m_value == "true") {
            valid = true;
            result = true;
        }
    }
    if (valid)
        Read();
    else
        ReportError("Boolean value expected.");
    ReadEndElement();
    return result && !m_error;
}

float XmlReader::ReadElementFloat()
{
    ReadStartElement();
    float result = ReadContentFloat();
    ReadEndElement();
    return result;
}

int32_t XmlReader::ReadElementInteger()
{
    ReadStartElement();
    int32_t result = ReadContentInteger();
    ReadEndElement();
    return result;
}

StringT<char> XmlReader::ReadElementString()
{
    ReadStartElement();
    StringT<char> result = ReadContentString();
    ReadEndElement();
    return result;
}

float XmlReader::ReadContentFloat()
{
    if (!MoveToText()) {
        ReportError("Float value expected.");
        return 0.0f;
    }
    float result = ParseFloat(m_value);
    Read();
    return result;
}

int32_t XmlReader::ReadContentInteger()
{
    if (!MoveToText()) {
        ReportError("Integer value expected.");
        return 0;
    }
    int32_t result = ParseInt(m_value);
    Read();
    return result;
}

StringT<char> XmlReader::ReadContentString()
{
    if (!MoveToText()) {
        ReportError("String value expected.");
        return StringT<char>();
    }
    StringT<char> result = m_value;
    Read();
    return result;
}

}
