#pragma once

#include "engine/core/Array.h"
#include "engine/xml/XmlReaderBase.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Stream;

// The XML reader over UTF-16 text: the input (UTF-8, UTF-16 in either byte
// order, or Windows-1251) is converted whole before parsing, and names,
// values and texts are UTF-16. The font descriptor and style sheet readers
// use it.
class WideXmlReader : public XmlReaderBase<char16_t> {
public:
    // Copies the stream's remaining bytes; the stream is not kept.
    explicit WideXmlReader(Stream& stream);
    // Opens the file at the first read and keeps it until the reader goes.
    explicit WideXmlReader(const StringT<char>& path);
    ~WideXmlReader() override;

    // Replaces the entity references of an attribute value: the named ones
    // (quot, lt, amp, gt, apos, nbsp as a blank, cr as a line feed) and
    // "#x..." / "#..." character references (their low 16 bits as one unit).
    // An '&' without a later ';' stays; every other name becomes one '&'.
    static StringT<char16_t> DecodeEntities(StringViewT<char16_t> text);

protected:
    bool LoadInput() override;
    bool IsInputLoaded() const override { return m_units != nullptr; }
    void DecodeAttributeValue(const char16_t* begin, const char16_t* end, StringT<char16_t>& out) const override;
    void ReportIllegalNameStart(char16_t character) override;

private:
    // Raw bytes, released once converted.
    Array<uint8_t> m_input;
    // The converted text, zero-terminated.
    std::unique_ptr<char16_t[]> m_units;
    int32_t m_unitCount { 0 };
    std::unique_ptr<Stream> m_stream;
};

}
