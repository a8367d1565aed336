#include "engine/xml/WideXmlReader.h"

#include "engine/io/File.h"
#include "engine/io/Stream.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/xml/XmlReader.h"

namespace Kest {

namespace {

using Decoder = char16_t (*)(const uint8_t*, int32_t, int32_t&);

bool NameIs(StringViewT<char16_t> name, const char16_t* literal)
{
    return name == StringViewT<char16_t>(literal);
}

char16_t Replacement(StringViewT<char16_t> name, bool& known)
{
    struct Named {
        const char16_t* name;
        char16_t replacement;
    };
    static constexpr Named kNamed[] = {
        { u"quot", u'"' }, { u"lt", u'<' }, { u"amp", u'&' }, { u"gt", u'>' }, { u"apos", u'\'' },
        { u"nbsp", u' ' }, { u"cr", u'\n' },
    };
    known = true;
    for (const Named& entry : kNamed)
        if (NameIs(name, entry.name))
            return entry.replacement;
    if (name.size() > 2 && name[0] == u'#') {
        // Zero-terminated copies for the C-style conversions.
        if (name[1] == u'x') {
            StringT<char16_t> digits(name.data() + 2, name.size() - 2);
            return static_cast<char16_t>(WStrToLL(digits.c_str(), nullptr, 16) & 0xFFFF);
        }
        StringT<char16_t> digits(name.data() + 1, name.size() - 1);
        return static_cast<char16_t>(WStrToL(digits.c_str(), nullptr, 0) & 0xFFFF);
    }
    known = false;
    return u'&';
}

}

WideXmlReader::WideXmlReader(Stream& stream)
{
    const int32_t position = stream.GetPosition();
    const int32_t size = stream.GetSize();
    const int32_t count = size - position;
    if (count > 0) {
        m_input.SetSize(count);
        // The count actually read is not checked: a short read leaves zero bytes.
        stream.Read(m_input.Data(), count);
    }
}

WideXmlReader::WideXmlReader(const StringT<char>& path)
{
    m_path = path;
}

WideXmlReader::~WideXmlReader() = default;

StringT<char16_t> WideXmlReader::DecodeEntities(StringViewT<char16_t> text)
{
    StringT<char16_t> out;
    out.Reserve(text.size());
    const int32_t length = text.size();
    for (int32_t i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c != u'&') {
            out.Append(c);
            continue;
        }
        int32_t semicolon = -1;
        for (int32_t j = i + 1; j < length; ++j) {
            if (text[j] == u';') {
                semicolon = j;
                break;
            }
        }
        if (semicolon < 0) {
            out.Append(c);
            continue;
        }
        bool known = false;
        out.Append(Replacement(StringViewT<char16_t>(text.data() + i + 1, semicolon - i - 1), known));
        i = semicolon;
    }
    return out;
}

bool WideXmlReader::LoadInput()
{
    if (m_input.IsEmpty()) {
        if (!m_stream) {
            m_stream = File::OpenRead(m_path);
            if (!m_stream) {
                ReportErrorFormat("[XmlReader]: error: Failed opening an XML file '%s'.\n", m_path.c_str());
                return false;
            }
        }
        const int32_t size = m_stream->GetSize();
        if (size > 0) {
            m_input.SetSize(size);
            if (m_stream->Read(m_input.Data(), size) != size) {
                ReportError("Failed reading an XML file.");
                return false;
            }
        }
    }
    const int32_t count = m_input.Count();
    if (count <= 3) {
        ReportError(nullptr);
        return false;
    }
    // The look-ahead at the declaration needs a zero-terminated buffer.
    m_input.Add(0);
    m_input.Add(0);
    int32_t skipped = 0;
    bool unknownDeclared = false;
    m_encoding = XmlReader::DetectEncoding(m_input.Data(), count, skipped, unknownDeclared);
    if (unknownDeclared) {
        ReportError("Unknown XML encoding specified.");
        return false;
    }
    Decoder decode = nullptr;
    int32_t capacity = count;
    switch (m_encoding) {
    case XmlEncoding::UTF8: decode = DecodeUtf8Char; break;
    case XmlEncoding::UTF16: decode = DecodeUtf16LEChar; capacity = count / 2; break;
    case XmlEncoding::UTF16BE: decode = DecodeUtf16BEChar; capacity = count / 2; break;
    case XmlEncoding::Windows1251: decode = DecodeCp1251Char; break;
    default:
        ReportError("Unsupported XML encoding.");
        return false;
    }
    m_units = std::make_unique<char16_t[]>(static_cast<size_t>(capacity) + 1);
    const uint8_t* bytes = m_input.Data();
    int32_t at = skipped;
    int32_t units = 0;
    // Conversion ends quietly at the first sequence the decoder refuses.
    while (at < count && units < capacity) {
        int32_t consumed = 0;
        const char16_t unit = decode(bytes + at, count - at, consumed);
        if (consumed == 0)
            break;
        m_units[units++] = unit;
        at += consumed;
    }
    m_unitCount = units;
    m_input.Free();
    m_position = m_units.get();
    return true;
}

void WideXmlReader::DecodeAttributeValue(const char16_t* begin, const char16_t* end, StringT<char16_t>& out) const
{
    const char16_t* p = begin;
    while (p < end && *p != u'&')
        ++p;
    if (p == end)
        out.Assign(begin, static_cast<int32_t>(end - begin));
    else
        out = DecodeEntities(StringViewT<char16_t>(begin, static_cast<int32_t>(end - begin)));
}

void WideXmlReader::ReportIllegalNameStart(char16_t character)
{
    // The end of the input as '%c' would cut the log line at its zero byte.
    if (character >= 0x80 || character == 0)
        ReportErrorFormat("The character #x%04X is illegal at the begining of an XML name.", character);
    else
        ReportErrorFormat("The character '%c' is illegal at the begining of an XML name.", static_cast<char>(character));
}

}
