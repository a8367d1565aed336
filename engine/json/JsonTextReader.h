#pragma once

#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class JsonArrayCollection;
class JsonObjectCollection;

// Reads JSON text into a tree. The scanner recovers from faults: a damaged
// document still yields as much of the tree as could be read, every fault is
// logged with its line (counted from 0) and sets SyntaxException (an object cut
// short sets UnexpectedFileEnd). Besides standard JSON it accepts comments,
// trailing commas and stray separators.
class JsonTextReader : public JsonReader {
public:
    JsonTextReader() = default;
    ~JsonTextReader() override;

    using JsonReader::Read;
    // Text only, whatever the first byte.
    std::unique_ptr<JsonObject> Read(Stream* stream, int32_t flags) override;

    // One-call form; code, when given, receives the final error kind.
    static std::unique_ptr<JsonObject> ReadStream(Stream* stream, JsonError* code = nullptr);

    // Lines passed so far (line feeds outside strings).
    int32_t GetLine() const { return m_line; }

private:
    enum TokenKind : int32_t {
        TokenOther = 0,      // any other character (one is consumed)
        TokenNumber = 1,
        TokenString = 2,
        TokenTrue = 3,
        TokenFalse = 4,
        TokenNull = 5,
        TokenColon = 6,
        TokenComma = 7,
        TokenArrayOpen = 8,
        TokenArrayClose = 9,
        TokenObjectOpen = 10,
        TokenObjectClose = 11,
        TokenEnd = 12,       // a zero byte, or the end of the document
    };

    struct Token {
        int32_t kind { TokenEnd };
        const char* start { nullptr };   // first character, after white space and comments
        const char* end { nullptr };     // after the token
    };

    void SkipSpaceAndComments();
    void Scan(Token& token);
    void Report(const char* text);
    void ReportAndSkip(const char* text, int32_t targetKind);
    void SkipTo(int32_t targetKind);
    void SkipNested();

    std::unique_ptr<JsonObject> ParseValue(const Token& token);
    std::unique_ptr<JsonObject> ParseNumber(const Token& token);
    // The text between the quotes when it holds no escape.
    bool PlainText(const Token& token, StringViewT<char>& text) const;
    bool ParseText(const Token& token, StringT<char>& text);
    std::unique_ptr<JsonObject> ParseArray();
    std::unique_ptr<JsonObject> ParseObject();
    // Parse up to the close, leaving the results on the pending stacks.
    void ParseItems();
    void ParseMembers();

    // The document followed by a zero tail (see Read).
    std::unique_ptr<char[]> m_buffer;
    const char* m_cursor { nullptr };
    // End of the document's bytes; nothing is scanned past it.
    const char* m_limit { nullptr };
    int32_t m_line { 0 };
    int32_t m_depth { 0 };
    // Values of the arrays and objects still open, innermost last.
    std::vector<std::unique_ptr<JsonObject>> m_pendingItems;
    std::vector<JsonObjectCollection::Entry> m_pendingMembers;
};

}
