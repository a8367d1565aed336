#pragma once

#include "engine/json/JsonObject.h"
#include "engine/json/JsonArena.h"
#include "engine/json/JsonReader.h"
#include "engine/text/StringT.h"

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
        bool escaped { false };          // a string token holds a backslash
    };

    void SkipSpaceAndComments();
    void Scan(Token& token);
    void Report(const char* text);
    void ReportAndSkip(const char* text, int32_t targetKind);
    void SkipTo(int32_t targetKind);
    void SkipNested();

    // Nodes are made in m_arena; the root (depth 0) as the tree's root.
    JsonObject* ParseValue(const Token& token);
    JsonObject* ParseNumber(const Token& token);
    // The text of a string token in the arena, or null after a reported fault.
    const JsonText* ParseString(const Token& token);
    // A member name: one record per distinct name of the document.
    const JsonText* InternName(const char* text, int32_t length);
    bool DecodeEscapes(const Token& token, StringT<char>& text);
    // Parse up to the close into the container.
    void FillArray(JsonArrayCollection& array);
    void FillObject(JsonObjectCollection& object);
    // Parse up to the close, leaving the results on the pending stacks.
    void ParseItems();
    void ParseMembers();
    template <typename Collection>
    Collection* NewCollection();

    // The document followed by a zero tail (see Read).
    std::unique_ptr<char[]> m_buffer;
    const char* m_cursor { nullptr };
    // End of the document's bytes; nothing is scanned past it.
    const char* m_limit { nullptr };
    int32_t m_line { 0 };
    int32_t m_depth { 0 };
    // The tree being read; handed to the root when the read ends.
    std::unique_ptr<JsonArena> m_arena;
    // Values of the arrays and objects still open, innermost last.
    std::vector<JsonObject*> m_pendingItems;
    std::vector<JsonObjectCollection::Entry> m_pendingMembers;
    // Open-addressing table of the names read so far (a power of two, at most
    // half full), so that the many records of a document share their names.
    std::vector<const JsonText*> m_names;
    int32_t m_nameCount { 0 };
    // Escaped texts are decoded here first.
    StringT<char> m_scratch;
};

}
