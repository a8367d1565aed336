#pragma once

#include "engine/core/Array.h"
#include "engine/text/StringT.h"
#include "engine/xml/Forward.h"
#include "engine/xml/XmlAttribute.h"
#include "engine/xml/XmlEncoding.h"
#include "engine/xml/XmlNodeType.h"

#include <cstdint>

namespace Kest {

// The forward-only pull parser shared by the byte reader (XmlReader, T = char)
// and the UTF-16 reader (WideXmlReader, T = char16_t). It understands the
// engine's subset of XML: the declaration, processing instructions, comments,
// elements with attributes, empty elements and text; no DOCTYPE, CDATA or
// namespaces, and end tags are not matched against their start tags.
//
// Errors are sticky: the first one logs a single line and every later read
// fails quietly, so a caller can run a fixed sequence of reads and check once.
template <typename T>
class XmlReaderBase {
public:
    using String = StringT<T>;

    virtual ~XmlReaderBase();
    XmlReaderBase(const XmlReaderBase&) = delete;
    XmlReaderBase& operator=(const XmlReaderBase&) = delete;

    XmlNodeType GetNodeType() const { return m_nodeType; }
    // Element, end-tag or processing-instruction name; empty for text and comments.
    const String& GetName() const { return m_name; }
    // Text of a text node or comment, the raw attribute source of an element,
    // the text after the target of a declaration or processing instruction.
    const String& GetValue() const { return m_value; }
    int32_t GetAttributeCount() const { return m_attributeCount; }
    const String& GetAttributeName(int32_t index) const { return m_attributes[index].name; }
    const String& GetAttributeValue(int32_t index) const { return m_attributes[index].value; }
    // Index of the first attribute with exactly this name, or -1.
    int32_t FindAttribute(StringViewT<T> name) const;
    // The same, ASCII letters compared without case.
    int32_t FindAttributeNoCase(StringViewT<T> name) const;

    XmlEncoding GetEncoding() const { return m_encoding; }
    int32_t GetLine() const { return m_line; }
    int32_t GetDepth() const { return m_depth; }
    bool HasError() const { return m_error; }
    const StringT<char>& GetPath() const { return m_path; }

    // Next node; false at the end of the input and on error.
    bool Read();
    // At a start element: past its matching end node, then one more Read
    // (whose result is returned). Elsewhere: one Read.
    bool Skip();
    // Reads until the current node is an element (true) or an end element
    // (false, which stays current); text, comments and instructions are passed.
    bool MoveToStartElement();
    // The same with start and end elements swapped.
    bool MoveToEndElement();
    // Passes comments and processing instructions; true when text follows.
    bool MoveToText();
    void ReadStartElement();
    void ReadEndElement();

protected:
    XmlReaderBase() = default;

    // Examines the input on the first read: sets the encoding and m_position
    // (the start of a zero-terminated buffer), or reports and returns false.
    virtual bool LoadInput() = 0;
    // Whether error reports carry the line number yet.
    virtual bool IsInputLoaded() const = 0;
    // Decodes entity references of an attribute value.
    virtual void DecodeAttributeValue(const T* begin, const T* end, String& out) const = 0;
    virtual void ReportIllegalNameStart(T character) = 0;

    // Logs "error: '<path>'(<line>): <message>\n" (parts left out as the state
    // requires) once per reader and sets the sticky error flag. A null message
    // ends the line right after the location.
    void ReportError(const char* message);
    void ReportErrorFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A reader used to look ahead at a declaration reports nothing.
    bool m_silent { false };

    XmlEncoding m_encoding { XmlEncoding::Unknown };
    XmlNodeType m_nodeType { XmlNodeType::None };
    String m_name;
    String m_value;
    // Entries up to m_attributeCount are the current node's; the rest keep
    // their buffers for reuse by later nodes.
    Array<XmlAttribute<T>> m_attributes;
    int32_t m_attributeCount { 0 };
    StringT<char> m_path;
    const T* m_position { nullptr };
    int32_t m_line { 1 };
    int32_t m_depth { 0 };
    bool m_error { false };
    bool m_emptyElement { false };

private:
    bool ReadNode();
    void ClearNode();
    void SkipWhiteSpace();
    void CountLines(const T* begin, const T* end);
    bool ReadName(String& out);
    bool ReadAttribute();
    bool ReadEndTag();
    bool ReadStartTag();
    bool ReadComment();
    bool ReadInstruction();
    void ReadText();
};

extern template class XmlReaderBase<char>;
extern template class XmlReaderBase<char16_t>;

// Name characters as the platform's wide classification judges them: ASCII
// and the common Unicode letter blocks. The byte reader classifies a byte as
// the unit of its sign-extended value (0x80..0xFF become 0xFF80..0xFFFF), so
// that behaviour is kept on every platform.
bool IsXmlNameLetter(char16_t unit);
bool IsXmlNameDigit(char16_t unit);

}
