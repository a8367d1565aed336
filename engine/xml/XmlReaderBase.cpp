#include "engine/xml/XmlReaderBase.h"

#include "engine/core/Log.h"
#include "engine/text/CharUtils.h"
#include "engine/text/Format.h"

#include <cstdarg>
#include <cstring>

namespace Kest {

namespace {

// Letter blocks of the Basic Multilingual Plane, inclusive. The last rows are
// the halfwidth forms that bytes 0x80..0xFF reach through sign extension in
// the byte reader: continuation bytes and most two-byte lead bytes classify as
// letters there, some lead bytes do not.
struct UnitRange {
    char16_t first;
    char16_t last;
};

constexpr UnitRange kLetterRanges[] = {
    { 0x00AA, 0x00AA }, { 0x00B5, 0x00B5 }, { 0x00BA, 0x00BA }, { 0x00C0, 0x00D6 }, { 0x00D8, 0x00F6 },
    { 0x00F8, 0x02C1 }, { 0x02C6, 0x02D1 }, { 0x02E0, 0x02E4 }, { 0x0370, 0x0374 }, { 0x0376, 0x0377 },
    { 0x037A, 0x037D }, { 0x0386, 0x0386 }, { 0x0388, 0x03F5 }, { 0x03F7, 0x0481 }, { 0x048A, 0x052F },
    { 0x0531, 0x0556 }, { 0x0561, 0x0587 }, { 0x05D0, 0x05EA }, { 0x0620, 0x064A }, { 0x0671, 0x06D3 },
    { 0x0904, 0x0939 }, { 0x0E01, 0x0E30 }, { 0x10A0, 0x10FF }, { 0x1E00, 0x1FBC }, { 0x3041, 0x3096 },
    { 0x30A1, 0x30FA }, { 0x3105, 0x312F }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF }, { 0xAC00, 0xD7A3 },
    { 0xF900, 0xFAFF }, { 0xFF21, 0xFF3A }, { 0xFF41, 0xFF5A }, { 0xFF66, 0xFFBE }, { 0xFFC2, 0xFFC7 },
    { 0xFFCA, 0xFFCF }, { 0xFFD2, 0xFFD7 }, { 0xFFDA, 0xFFDC },
};

constexpr UnitRange kDigitRanges[] = {
    { 0x0660, 0x0669 }, { 0x06F0, 0x06F9 }, { 0x0966, 0x096F }, { 0xFF10, 0xFF19 },
};

template <size_t N>
constexpr bool InRanges(const UnitRange (&ranges)[N], char16_t unit)
{
    for (const UnitRange& range : ranges)
        if (unit >= range.first && unit <= range.last)
            return true;
    return false;
}

constexpr char16_t AsUnit(char c) { return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))); }
constexpr char16_t AsUnit(char16_t c) { return c; }

constexpr bool IsAsciiLetter(char16_t u) { return (u | 0x20) >= u'a' && (u | 0x20) <= u'z'; }
constexpr bool IsLetterUnit(char16_t u) { return u < 0x80 ? IsAsciiLetter(u) : InRanges(kLetterRanges, u); }
constexpr bool IsDigitUnit(char16_t u) { return u < 0x80 ? (u >= u'0' && u <= u'9') : InRanges(kDigitRanges, u); }
constexpr bool IsNameStartUnit(char16_t u) { return u == u'_' || IsLetterUnit(u); }
constexpr bool IsNameCharUnit(char16_t u)
{
    return u == u'-' || u == u'.' || u == u'_' || IsLetterUnit(u) || IsDigitUnit(u);
}

// Bytes judged once, at compile time: names are scanned a byte at a time on
// every node.
struct NarrowNameTable {
    bool start[256] {};
    bool part[256] {};
};

constexpr NarrowNameTable MakeNarrowNameTable()
{
    NarrowNameTable table;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = AsUnit(static_cast<char>(byte));
        table.start[byte] = IsNameStartUnit(unit);
        table.part[byte] = IsNameCharUnit(unit);
    }
    return table;
}

constexpr NarrowNameTable kNarrowNames = MakeNarrowNameTable();

inline bool IsNameStart(char c) { return kNarrowNames.start[static_cast<unsigned char>(c)]; }
inline bool IsNameChar(char c) { return kNarrowNames.part[static_cast<unsigned char>(c)]; }
inline bool IsNameStart(char16_t c) { return IsNameStartUnit(c); }
inline bool IsNameChar(char16_t c) { return IsNameCharUnit(c); }

template <typename T>
inline bool IsXmlSpace(T c)
{
    return c == T(' ') || c == T('\t') || c == T('\r') || c == T('\n');
}

template <typename T>
inline const T* FindTextEnd(const T* p)
{
    while (*p != T(0) && *p != T('<'))
        ++p;
    return p;
}

template <>
inline const char* FindTextEnd<char>(const char* p)
{
    return strchrnul(p, '<');
}

template <typename T>
bool NamesEqual(const StringT<T>& a, StringViewT<T> b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    const T* x = a.data();
    for (int32_t i = 0; i < b.size(); ++i) {
        T p = x[i];
        T q = b[i];
        if (p == q)
            continue;
        if (!ignoreCase)
            return false;
        if (p >= T('A') && p <= T('Z'))
            p = static_cast<T>(p + 32);
        if (q >= T('A') && q <= T('Z'))
            q = static_cast<T>(q + 32);
        if (p != q)
            return false;
    }
    return true;
}

}

bool IsXmlNameLetter(char16_t unit)
{
    return IsLetterUnit(unit);
}

bool IsXmlNameDigit(char16_t unit)
{
    return IsDigitUnit(unit);
}

template <typename T>
XmlReaderBase<T>::~XmlReaderBase() = default;

template <typename T>
int32_t XmlReaderBase<T>::FindAttribute(StringViewT<T> name) const
{
    for (int32_t i = 0; i < m_attributeCount; ++i)
        if (NamesEqual(m_attributes[i].name, name, false))
            return i;
    return -1;
}

template <typename T>
int32_t XmlReaderBase<T>::FindAttributeNoCase(StringViewT<T> name) const
{
    for (int32_t i = 0; i < m_attributeCount; ++i)
        if (NamesEqual(m_attributes[i].name, name, true))
            return i;
    return -1;
}

template <typename T>
void XmlReaderBase<T>::ReportError(const char* message)
{
    if (m_error)
        return;
    m_error = true;
    if (m_silent)
        return;
    StringT<char> line;
    if (m_path.empty()) {
        line = "error";
    } else {
        line = StringFormat("error: '%s'", m_path.c_str());
        if (IsInputLoaded())
            line.Append(StringFormat("(%i)", m_line));
    }
    if (message) {
        line.Append(": ");
        line.Append(message);
    }
    line.Append('\n');
    Log("%s", line.c_str());
}

template <typename T>
void XmlReaderBase<T>::ReportErrorFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    StringT<char> message = VFormat(format, arguments);
    va_end(arguments);
    ReportError(message.c_str());
}

template <typename T>
bool XmlReaderBase<T>::Read()
{
    if (m_error)
        return false;
    if (!m_position && !LoadInput())
        return false;
    // The end of an empty element is owed even when the input ends right after it.
    if (*m_position == T(0) && !m_emptyElement)
        return false;
    if (m_nodeType == XmlNodeType::Element)
        ++m_depth;
    if (m_emptyElement) {
        m_emptyElement = false;
        m_nodeType = XmlNodeType::EndElement;
        m_value.Clear();
        m_attributeCount = 0;
        --m_depth;
        return true;
    }
    if (m_depth == 0)
        SkipWhiteSpace();
    ClearNode();
    return ReadNode() && !m_error;
}

template <typename T>
bool XmlReaderBase<T>::Skip()
{
    if (m_nodeType != XmlNodeType::Element)
        return Read();
    const int32_t depth = m_depth;
    while (Read()) {
        if (m_nodeType == XmlNodeType::EndElement && m_depth == depth)
            return Read();
    }
    return false;
}

template <typename T>
bool XmlReaderBase<T>::MoveToStartElement()
{
    for (;;) {
        if (m_error)
            return false;
        if (m_nodeType == XmlNodeType::Element)
            return true;
        if (m_nodeType == XmlNodeType::EndElement)
            return false;
        if (!Read())
            return false;
    }
}

template <typename T>
bool XmlReaderBase<T>::MoveToEndElement()
{
    for (;;) {
        if (m_error)
            return false;
        if (m_nodeType == XmlNodeType::EndElement)
            return true;
        if (m_nodeType == XmlNodeType::Element)
            return false;
        if (!Read())
            return false;
    }
}

template <typename T>
bool XmlReaderBase<T>::MoveToText()
{
    while (m_nodeType == XmlNodeType::Comment || m_nodeType == XmlNodeType::ProcessingInstruction) {
        if (!Read())
            return false;
    }
    return !m_error && m_nodeType == XmlNodeType::Text;
}

template <typename T>
void XmlReaderBase<T>::ReadStartElement()
{
    if (MoveToStartElement())
        Read();
    else
        ReportError("Start of an element expected.");
}

template <typename T>
void XmlReaderBase<T>::ReadEndElement()
{
    if (MoveToEndElement())
        Read();
    else
        ReportError("End of an element expected.");
}

template <typename T>
void XmlReaderBase<T>::ClearNode()
{
    m_name.Clear();
    m_value.Clear();
    m_attributeCount = 0;
}

template <typename T>
void XmlReaderBase<T>::SkipWhiteSpace()
{
    const T* p = m_position;
    while (IsXmlSpace(*p)) {
        if (*p == T('\n'))
            ++m_line;
        ++p;
    }
    m_position = p;
}

template <typename T>
void XmlReaderBase<T>::CountLines(const T* begin, const T* end)
{
    if constexpr (sizeof(T) == 1) {
        const void* p = begin;
        while ((p = std::memchr(p, '\n', static_cast<size_t>(end - static_cast<const T*>(p))))) {
            ++m_line;
            p = static_cast<const T*>(p) + 1;
        }
    } else {
        for (const T* p = begin; p < end; ++p)
            if (*p == T('\n'))
                ++m_line;
    }
}

template <typename T>
bool XmlReaderBase<T>::ReadNode()
{
    const T* p = m_position;
    if (p[0] == T('<')) {
        if (p[1] == T('/'))
            return ReadEndTag();
        if (p[1] == T('?'))
            return ReadInstruction();
        if (p[1] == T('!') && p[2] == T('-') && p[3] == T('-'))
            return ReadComment();
        return ReadStartTag();
    }
    ReadText();
    return true;
}

template <typename T>
void XmlReaderBase<T>::ReadText()
{
    const T* begin = m_position;
    const T* end = FindTextEnd(begin);
    CountLines(begin, end);
    m_value.Assign(begin, static_cast<int32_t>(end - begin));
    m_position = end;
    m_nodeType = XmlNodeType::Text;
}

template <typename T>
bool XmlReaderBase<T>::ReadName(String& out)
{
    const T* begin = m_position;
    if (!IsNameStart(*begin)) {
        ReportIllegalNameStart(*begin);
        return false;
    }
    const T* p = begin + 1;
    while (IsNameChar(*p))
        ++p;
    out.Assign(begin, static_cast<int32_t>(p - begin));
    m_position = p;
    return true;
}

template <typename T>
bool XmlReaderBase<T>::ReadEndTag()
{
    m_position += 2;
    if (!ReadName(m_name))
        return false;
    SkipWhiteSpace();
    if (*m_position != T('>')) {
        ReportError("'>' expected.");
        return false;
    }
    ++m_position;
    --m_depth;
    m_nodeType = XmlNodeType::EndElement;
    return true;
}

template <typename T>
bool XmlReaderBase<T>::ReadStartTag()
{
    m_position += 1;
    if (!ReadName(m_name))
        return false;
    SkipWhiteSpace();
    // The node counts as an element from here on, like a reader that fails
    // inside an attribute leaves it.
    m_nodeType = XmlNodeType::Element;
    const T* valueStart = m_position;
    for (;;) {
        const T* p = m_position;
        if (p[0] == T('/') && p[1] == T('>')) {
            m_value.Assign(valueStart, static_cast<int32_t>(p - valueStart));
            m_position = p + 2;
            m_emptyElement = true;
            return true;
        }
        if (p[0] == T('>')) {
            m_value.Assign(valueStart, static_cast<int32_t>(p - valueStart));
            m_position = p + 1;
            return true;
        }
        if (!ReadAttribute())
            return false;
    }
}

template <typename T>
bool XmlReaderBase<T>::ReadAttribute()
{
    if (m_attributeCount == m_attributes.Count())
        m_attributes.SetSize(m_attributeCount + 1);
    XmlAttribute<T>& attribute = m_attributes[m_attributeCount];
    // Whatever stands where an attribute should begin (a ':' of a prefixed
    // name, the end of the input) is a missing attribute, not a bad name.
    if (!IsNameStart(*m_position)) {
        ReportError("Missing attribute value.");
        return false;
    }
    if (!ReadName(attribute.name))
        return false;
    SkipWhiteSpace();
    if (*m_position != T('=')) {
        ReportError("Missing attribute value.");
        return false;
    }
    ++m_position;
    SkipWhiteSpace();
    const T quote = *m_position;
    if (quote != T('"') && quote != T('\'')) {
        ReportError("Missing attribute value.");
        return false;
    }
    const T* begin = ++m_position;
    const T* p = begin;
    while (*p != quote) {
        if (*p == T(0)) {
            m_position = p;
            ReportError("End of attribute value '\"' expected.");
            return false;
        }
        if (*p == T('\n'))
            ++m_line;
        ++p;
    }
    DecodeAttributeValue(begin, p, attribute.value);
    m_position = p + 1;
    SkipWhiteSpace();
    ++m_attributeCount;
    return true;
}

template <typename T>
bool XmlReaderBase<T>::ReadComment()
{
    const T* begin = m_position + 4;
    const T* p = begin;
    for (;; ++p) {
        if (*p == T(0)) {
            CountLines(begin, p);
            m_position = p;
            ReportError("Missing end of comment '-->'.");
            return false;
        }
        if (p[0] == T('-') && p[1] == T('-'))
            break;
    }
    CountLines(begin, p);
    if (p[2] != T('>')) {
        m_position = p;
        ReportError("Sequence '--' is illegal inside XML comments.");
        return false;
    }
    m_value.Assign(begin, static_cast<int32_t>(p - begin));
    m_position = p + 3;
    m_nodeType = XmlNodeType::Comment;
    return true;
}

template <typename T>
bool XmlReaderBase<T>::ReadInstruction()
{
    m_position += 2;
    if (!ReadName(m_name))
        return false;
    SkipWhiteSpace();
    const T* valueStart = m_position;
    static constexpr T kXml[] = { T('x'), T('m'), T('l'), T(0) };
    if (m_name != kXml) {
        const T* p = valueStart;
        while (!(p[0] == T('?') && p[1] == T('>'))) {
            if (*p == T(0)) {
                CountLines(valueStart, p);
                m_position = p;
                ReportError("Missing end of instruction '?>'.");
                return false;
            }
            ++p;
        }
        CountLines(valueStart, p);
        m_value.Assign(valueStart, static_cast<int32_t>(p - valueStart));
        m_position = p + 2;
        m_nodeType = XmlNodeType::ProcessingInstruction;
        return true;
    }
    m_nodeType = XmlNodeType::Declaration;
    for (;;) {
        SkipWhiteSpace();
        const T* p = m_position;
        if (p[0] == T('?') && p[1] == T('>')) {
            m_value.Assign(valueStart, static_cast<int32_t>(p - valueStart));
            m_position = p + 2;
            return true;
        }
        if (p[0] == T(0)) {
            ReportError("Missing end of XML declaration '?>'.");
            return false;
        }
        if (!ReadAttribute())
            return false;
    }
}

template class XmlReaderBase<char>;
template class XmlReaderBase<char16_t>;

}
