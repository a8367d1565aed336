#pragma once

#include "engine/json/JsonArena.h"
#include "engine/json/JsonReader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class JsonArena;
class JsonArrayCollection;
class JsonObjectCollection;
class JsonText;

// Reads the binary JSON form: the whole document is taken into memory with one
// stream read and decoded with bounds checks only. A document that is cut
// short or damaged gives the items and members read before the fault, with
// UnexpectedFileEnd, SyntaxException or UnexpectedStringIndex; those kinds are
// not logged here (the format-choosing JsonReader logs their names).
class JsonBinaryReader : public JsonReader {
public:
    JsonBinaryReader() = default;
    ~JsonBinaryReader() override;

    using JsonReader::Read;
    std::unique_ptr<JsonObject> Read(Stream* stream, int32_t flags) override;

private:
    // Kinds ReadTag reports besides the plain tags 0-3, 12, 13 and 128.
    static constexpr int32_t KindInteger = 4;
    static constexpr int32_t KindString = 16;
    static constexpr int32_t KindArray = 32;
    static constexpr int32_t KindObject = 36;
    static constexpr int32_t KindStringRef = 132;

    // A text of the document: a range of the document buffer, which lives for
    // the whole read (nodes copy what they keep).
    struct Text {
        const char* data { nullptr };
        int32_t length { 0 };
        // Its records in the tree, made on first use as a value and as a name.
        const JsonText* value { nullptr };
        const JsonText* name { nullptr };
    };

    bool Take(int32_t count, const uint8_t*& bytes);
    bool ReadTag(int32_t& kind, int64_t& value);
    bool ReadText(int64_t length, Text& text);
    // Nodes are made in m_arena; at depth 0 as the tree's root.
    template <typename Node, typename... Args>
    Node* NewNode(Args&&... args);
    JsonObject* NewText(size_t index);
    const JsonText* NameText(size_t index);
    JsonObject* ReadValue();
    void ReadItems(JsonArrayCollection& array, int64_t count);
    // False when the object is to be discarded.
    bool ReadMembers(JsonObjectCollection& object, int64_t count);

    const uint8_t* m_cursor { nullptr };
    const uint8_t* m_end { nullptr };
    // Every string the document introduces, in document order: the later
    // references use their index.
    std::vector<Text> m_strings;
    int32_t m_depth { 0 };
    // The tree being read; handed to the root when the read ends.
    std::unique_ptr<JsonArena> m_arena;
};

}
