#pragma once

#include "engine/xml/XmlReaderBase.h"

#include <cstdint>
#include <vector>

namespace Kest {

class Stream;

// The engine's XML reader over bytes: names, values and texts are the file's
// bytes unchanged (UTF-8, or Windows-1251 where the declaration says so).
// UTF-16 input is refused. Almost every XML document of the game is read
// with it; the typed readers serve elements that hold one value.
class XmlReader : public XmlReaderBase<char> {
public:
    // Takes every byte from the stream's position to its end (nothing when
    // the read comes up short); the stream is not kept.
    explicit XmlReader(Stream& stream);
    // Reads the whole file now; a file that cannot be opened shows as an
    // error at the first read.
    explicit XmlReader(const StringT<char>& path);
    ~XmlReader() override;

    // One element holding one value. Each logs the first failure and then
    // gives false, 0 or an empty string.
    bool ReadElementBoolean();
    float ReadElementFloat();
    int32_t ReadElementInteger();
    StringT<char> ReadElementString();

    // The current text (after comments and instructions), converted, then one
    // Read past it.
    float ReadContentFloat();
    int32_t ReadContentInteger();
    StringT<char> ReadContentString();

    // Encoding of raw input by its first bytes and, for UTF-8 without a byte
    // order mark, by the "encoding" attribute of its declaration. bytes must
    // be followed by two zero bytes (not counted). skipped receives the byte
    // order mark's length; unknownDeclared is set when the declaration names
    // an encoding other than UTF-8 and Windows-1251. Input of 3 bytes or
    // fewer gives Unknown.
    static XmlEncoding DetectEncoding(const uint8_t* bytes, int32_t count, int32_t& skipped, bool& unknownDeclared);

protected:
    bool LoadInput() override;
    bool IsInputLoaded() const override { return m_inputSize > 0; }
    void DecodeAttributeValue(const char* begin, const char* end, StringT<char>& out) const override;
    void ReportIllegalNameStart(char character) override;

private:
    // Looks at a declaration in someone else's zero-terminated bytes, quietly.
    XmlReader(const char* text, bool silent);

    // Takes the bytes from the stream's position to its end, or none when
    // the read comes up short.
    void ReadInput(Stream& stream);

    // The whole input followed by room for two zero bytes, which mark its end
    // once it is examined: the document ends at its first zero byte.
    std::vector<uint8_t> m_input;
    int32_t m_inputSize { 0 };
    // Bytes from the parsing start to the end of the buffer, the two zeros included.
    int32_t m_parseLength { 0 };
};

}
