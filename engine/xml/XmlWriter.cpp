#include "engine/xml/XmlWriter.h"

#include "engine/core/Log.h"
#include "engine/io/PathUtils.h"
#include "engine/text/Encoding.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kest {

namespace {

struct EncodingForm {
    const char* declaredName;
    const char* byteOrderMark;   // written only when the encoding writes one
    void (*output)(char16_t, FILE*);
};

// Indexed by the encoding's value; values outside 1..4 write UTF-8.
const EncodingForm kForms[] = {
    { "utf-8", "", WriteUtf8Char },
    { "utf-8", "\xEF\xBB\xBF", WriteUtf8Char },
    { "utf-16", "\xFF\xFE", WriteUtf16LEChar },
    { "unicodeFFFE", "\xFE\xFF", WriteUtf16BEChar },
    { "windows-1251", "", WriteCp1251Char },
};

const EncodingForm& FormOf(XmlEncoding encoding)
{
    auto index = static_cast<int32_t>(encoding);
    if (index < 1 || index > 4)
        index = 1;
    return kForms[index];
}

// The escape of a unit, or null when it is written as it is.
const char* EscapeOf(char16_t unit, char (&buffer)[8])
{
    switch (unit) {
    case u'"': return "&quot;";
    case u'&': return "&amp;";
    case u'\'': return "&apos;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'\t':
    case u'\n':
    case u'\r': return nullptr;
    default:
        if (unit < 0x20) {
            std::snprintf(buffer, sizeof(buffer), "&#%d;", static_cast<int>(unit));
            return buffer;
        }
        return nullptr;
    }
}

}

XmlWriter::XmlWriter(const StringT<char>& path)
    : m_path(path)
{
}

XmlWriter::~XmlWriter()
{
    Close();
}

void XmlWriter::WriteStartElement(StringViewT<char16_t> name)
{
    if (m_state == XmlWriterState::Attribute)
        WriteEndAttribute();
    if (m_state == XmlWriterState::StartTagOpen) {
        WriteRaw(u">", 1);
        m_state = XmlWriterState::Content;
        m_textWritten = false;
        NewLine();
    } else if (!m_textWritten && m_state != XmlWriterState::Start) {
        NewLine();
    }
    WriteRaw(u"<", 1);
    WriteRaw(name.data(), name.size() > 0 ? name.size() : -1);
    m_elements.Add(StringT<char16_t>(name));
    m_state = XmlWriterState::StartTagOpen;
    m_firstAttribute = true;
}

void XmlWriter::WriteStartAttribute(StringViewT<char16_t> name)
{
    if (!m_settings.newLineOnAttributes || m_firstAttribute)
        WriteRaw(u" ", 1);
    else
        NewLine();
    WriteRaw(name.data(), name.size() > 0 ? name.size() : -1);
    WriteRaw(u"=\"", 2);
    m_state = XmlWriterState::Attribute;
    m_firstAttribute = false;
}

void XmlWriter::WriteEndAttribute()
{
    WriteRaw(u"\"", 1);
    m_state = XmlWriterState::StartTagOpen;
}

void XmlWriter::WriteAttribute(StringViewT<char16_t> name, StringViewT<char16_t> value)
{
    WriteStartAttribute(name);
    WriteString(value);
    WriteEndAttribute();
}

void XmlWriter::WriteElement(StringViewT<char16_t> name, StringViewT<char16_t> text)
{
    WriteStartElement(name);
    WriteString(text);
    WriteEndElement();
}

void XmlWriter::WriteEndElement()
{
    if (m_state != XmlWriterState::StartTagOpen) {
        WriteFullEndElement();
        return;
    }
    WriteRaw(u" />", 3);
    StringT<char16_t> name;
    Pop(name);
    m_state = XmlWriterState::Content;
    m_textWritten = false;
}

void XmlWriter::WriteFullEndElement()
{
    // Callers close only what they opened; an unmatched end writes nothing.
    if (m_elements.IsEmpty())
        return;
    const XmlWriterState entry = m_state;
    if (m_state == XmlWriterState::Attribute)
        WriteEndAttribute();
    if (m_state == XmlWriterState::StartTagOpen) {
        WriteRaw(u">", 1);
        m_state = XmlWriterState::Content;
        m_textWritten = false;
    }
    StringT<char16_t> name;
    Pop(name);
    if (!m_textWritten && entry != XmlWriterState::StartTagOpen)
        NewLine();
    WriteRaw(u"</", 2);
    WriteRaw(name.data(), name.size() > 0 ? name.size() : -1);
    WriteRaw(u">", 1);
    m_state = XmlWriterState::Content;
    m_textWritten = false;
}

void XmlWriter::WriteString(StringViewT<char16_t> text)
{
    int32_t length = 0;
    while (length < text.size() && text[length] != 0)
        ++length;
    if (length == 0)
        return;
    bool content = m_state == XmlWriterState::Content;
    if (m_state == XmlWriterState::StartTagOpen) {
        WriteRaw(u">", 1);
        m_state = XmlWriterState::Content;
        m_textWritten = false;
        content = true;
    }
    const char16_t* units = text.data();
    int32_t runStart = 0;
    char buffer[8];
    for (int32_t i = 0; i < length; ++i) {
        const char* escape = EscapeOf(units[i], buffer);
        if (!escape)
            continue;
        if (i > runStart)
            WriteRaw(units + runStart, i - runStart);
        Put(escape);
        runStart = i + 1;
    }
    if (length > runStart)
        WriteRaw(units + runStart, length - runStart);
    if (content)
        m_textWritten = true;
}

void XmlWriter::WriteRaw(const char16_t* units, int32_t count)
{
    if (!m_output)
        m_output = FormOf(m_settings.encoding).output;
    if (m_failed || m_closed)
        return;
    if (m_state == XmlWriterState::Start && !BeginOutput())
        return;
    if (!m_file || !units)
        return;
    if (count <= 0) {
        count = 0;
        while (units[count] != 0)
            ++count;
    }
    for (int32_t i = 0; i < count; ++i)
        m_output(units[i], m_file);
}

bool XmlWriter::Close()
{
    if (!m_file)
        return !m_failed;
    bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    // The data must be on the disk before the name points at it, or a crash
    // right after the rename could leave an empty target.
    if (written)
        written = fsync(fileno(m_file)) == 0;
    if (std::fclose(m_file) != 0)
        written = false;
    m_file = nullptr;
    m_closed = true;
    const StringT<char> temporary = ToNativePath(m_temporaryPath);
    // rename() replaces the target in one step: readers see the old or the new document.
    if (written && std::rename(temporary.c_str(), ToNativePath(m_path).c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    Fail();
    return false;
}

bool XmlWriter::BeginOutput()
{
    if (!m_file && !OpenFile()) {
        Fail();
        return false;
    }
    const EncodingForm& form = FormOf(m_settings.encoding);
    const XmlEncoding encoding = m_settings.encoding;
    const bool markWanted = encoding == XmlEncoding::UTF16 || encoding == XmlEncoding::UTF16BE
        || (encoding == XmlEncoding::UTF8 && m_settings.omitXmlDeclaration);
    if (markWanted)
        std::fputs(form.byteOrderMark, m_file);
    m_state = XmlWriterState::Content;
    if (!m_settings.omitXmlDeclaration) {
        Put("<?xml version=\"1.0\" encoding=\"");
        Put(form.declaredName);
        Put("\"?>");
        const StringT<char16_t>& newLine = m_settings.newLineChars;
        for (int32_t i = 0; i < newLine.size(); ++i)
            m_output(newLine[i], m_file);
    }
    return true;
}

bool XmlWriter::OpenFile()
{
    // A temporary name beside the target keeps the final rename on one file system.
    StringT<char> pattern = ToNativePath(m_path);
    pattern.Append(".tmp-XXXXXX");
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    // mkstemp creates the file private; an existing document keeps its mode.
    struct stat info;
    const mode_t mode = stat(ToNativePath(m_path).c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    fchmod(descriptor, mode);
    m_file = fdopen(descriptor, "wb");
    if (!m_file) {
        ::close(descriptor);
        unlink(pattern.c_str());
        return false;
    }
    m_temporaryPath = pattern;
    return true;
}

void XmlWriter::Fail()
{
    if (m_failed)
        return;
    m_failed = true;
    Log("[XmlWriter] Error: Failed writing the file '%s'.\n", m_path.c_str());
}

void XmlWriter::Put(const char* ascii)
{
    if (!m_file) {
        // Through WriteRaw so that the first output opens the file.
        for (; *ascii; ++ascii) {
            const char16_t unit = static_cast<unsigned char>(*ascii);
            WriteRaw(&unit, 1);
        }
        return;
    }
    if (m_failed || m_closed)
        return;
    for (; *ascii; ++ascii)
        m_output(static_cast<unsigned char>(*ascii), m_file);
}

void XmlWriter::NewLine()
{
    const StringT<char16_t>& newLine = m_settings.newLineChars;
    if (!newLine.empty())
        WriteRaw(newLine.data(), newLine.size());
    if (m_settings.indent && !m_settings.indentChars.empty())
        for (int32_t i = 0; i < m_elements.Count(); ++i)
            WriteRaw(m_settings.indentChars.data(), m_settings.indentChars.size());
}

void XmlWriter::Pop(StringT<char16_t>& name)
{
    name = std::move(m_elements.Last());
    m_elements.RemoveLast();
}

}
