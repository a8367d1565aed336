#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"
#include "engine/xml/XmlWriterSettings.h"

#include <cstdint>
#include <cstdio>

namespace Kest {

enum class XmlWriterState : int32_t {
    Start = 0,          // nothing written yet
    Attribute = 1,      // inside an attribute value
    StartTagOpen = 2,   // a start tag whose '>' is not written yet
    Content = 3,
};

// Writes one XML document forward only, with automatic indentation, from
// UTF-16 names and texts. Nothing touches the disk until the first character
// is written; the declaration goes in front of it.
//
// The document is written into a temporary file beside the target and only
// put in place of the target by Close (or the destructor) when every write
// succeeded, so a failed or interrupted save never costs the previous file.
class XmlWriter {
public:
    // Stores the UTF-8 path; creates nothing.
    explicit XmlWriter(const StringT<char>& path);
    // Closes as Close does (an unclosed document still reaches the disk),
    // writing nothing of its own.
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // Changes take effect at the first write and must come before it.
    XmlWriterSettings& GetSettings() { return m_settings; }
    const XmlWriterSettings& GetSettings() const { return m_settings; }
    XmlWriterState GetState() const { return m_state; }
    int32_t GetOpenElementCount() const { return m_elements.Count(); }

    // Ends a pending attribute and start tag, starts a new line, writes "<name".
    void WriteStartElement(StringViewT<char16_t> name);
    // A blank (or a new line) and name=".
    void WriteStartAttribute(StringViewT<char16_t> name);
    void WriteEndAttribute();
    void WriteAttribute(StringViewT<char16_t> name, StringViewT<char16_t> value);
    // An element holding the text; "<name />" for an empty text.
    void WriteElement(StringViewT<char16_t> name, StringViewT<char16_t> text);
    // " />" while the start tag is open, otherwise as WriteFullEndElement.
    void WriteEndElement();
    // "</name>", on a new line unless text came last.
    void WriteFullEndElement();
    // Escaped content or attribute value, up to its first zero unit.
    void WriteString(StringViewT<char16_t> text);
    // Unescaped units; a count of 0 or less means up to the first zero unit.
    void WriteRaw(const char16_t* units, int32_t count);

    // Flushes the document to disk and moves it over the target. True when the
    // whole document is in place, or when nothing was ever written; false when
    // the file could not be created, a write failed or the move failed (the
    // target then keeps its previous contents). Open elements are not ended.
    bool Close();
    // Creating or writing the file failed; every later write does nothing.
    bool HasFailed() const { return m_failed; }

private:
    bool BeginOutput();
    bool OpenFile();
    void Fail();
    void Put(const char* ascii);
    void NewLine();
    void Pop(StringT<char16_t>& name);

    StringT<char> m_path;
    FILE* m_file { nullptr };
    // The file being written, renamed over m_path by Close.
    StringT<char> m_temporaryPath;
    XmlWriterSettings m_settings;
    XmlWriterState m_state { XmlWriterState::Start };
    Array<StringT<char16_t>> m_elements;
    bool m_firstAttribute { false };
    bool m_textWritten { false };
    bool m_failed { false };
    // Closed by Close: later writes are dropped instead of reopening the file.
    bool m_closed { false };
    void (*m_output)(char16_t, FILE*) { nullptr };
};

}
