#pragma once

#include "engine/json/JsonWriter.h"

#include <cstdint>
#include <vector>

namespace Kest {

// Writes a tree in the binary JSON form in one pass without seeking. Each
// distinct non-empty text (names and string values share one numbering) is
// written in full once and referred back to by its number afterwards, so the
// keys repeated across thousands of save records cost one or two bytes each.
// The object is large (4096 chain heads): create it on the heap.
class JsonBinaryWriter : public JsonWriter {
public:
    JsonBinaryWriter();
    ~JsonBinaryWriter() override;

    using JsonWriter::Write;
    // The flags are stored and not used.
    bool Write(const JsonObject* root, Stream* stream, int32_t flags) override;
    bool Write(const JsonObject* root, StringViewT<char> path) override;

    // One-call forms; code, when given, receives the final error kind.
    static bool WriteStream(const JsonObject* root, Stream* stream, JsonError* code = nullptr);
    static bool WriteFile(const JsonObject* root, StringViewT<char> path, JsonError* code = nullptr);

private:
    static constexpr int32_t kChainCount = 4096;

    // A text already written. It views the node's characters, which stay
    // unchanged while the tree is written.
    struct InternEntry {
        int32_t id { 0 };
        uint32_t hash { 0 };
        const char* text { nullptr };
        int32_t length { 0 };
        int32_t next { -1 };   // older entry of the same chain, or -1
    };

    bool Begin(Stream* stream, int32_t flags);
    void WriteDocument(const JsonObject* root);
    void WriteValue(const JsonObject* node);
    void WriteTag(uint8_t tag);
    void WriteSized(uint8_t baseTag, int64_t value);
    void WriteText(const char* text, int32_t length);
    void WriteBytes(const void* bytes, int32_t count);
    void ClearIntern();
    // Once a write failed nothing more is written, so the output ends early.
    bool HasFailed() const { return static_cast<int32_t>(m_error) >= static_cast<int32_t>(JsonError::FileNotFoundException); }

    // Newest entry of each chain (index into m_entries), or -1.
    int32_t m_chains[kChainCount];
    std::vector<InternEntry> m_entries;
    int32_t m_nextId { 0 };
};

}
