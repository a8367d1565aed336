#pragma once

#include "engine/text/StringT.h"
#include "engine/text/StringViewT.h"

#include <cstdint>

namespace Kest {

// A text kept in a tree's arena: a string value or a member name. The
// characters follow the header directly and end with a zero character, so
// c_str() is always valid. Member names also carry their hash, which the name
// index of large objects uses without reading the text again; one record may
// name the members of many objects of the same tree.
class JsonText {
public:
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    const char* data() const { return reinterpret_cast<const char*>(this + 1); }
    const char* c_str() const { return data(); }
    int32_t size() const { return m_length; }
    int32_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + m_length; }
    // The string hash of the text (HashText). Only member names carry it; for
    // string values it is meaningless.
    uint32_t GetHash() const { return m_hash; }

    StringViewT<char> View() const { return StringViewT<char>(data(), m_length); }
    operator StringViewT<char>() const { return View(); }
    // A copy, for callers that keep the text beyond the tree's life.
    StringT<char> ToString() const { return StringT<char>(data(), m_length); }

    // Byte for byte, by length (an embedded zero byte counts).
    bool operator==(StringViewT<char> other) const;
    bool operator==(const char* other) const { return *this == StringViewT<char>(other); }
    bool operator==(const StringT<char>& other) const { return *this == StringViewT<char>(other); }
    bool operator!=(StringViewT<char> other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return !(*this == other); }
    bool operator!=(const StringT<char>& other) const { return !(*this == other); }

    // The shared empty text.
    static const JsonText& Empty();

    // Bytes a record for a text of this length takes, header and zero included.
    static size_t BytesFor(int32_t length) { return sizeof(JsonText) + static_cast<size_t>(length) + 1; }
    // Writes a record into raw memory of BytesFor(length) bytes.
    static JsonText* Place(void* memory, const char* text, int32_t length, uint32_t hash);

private:
    JsonText(int32_t length, uint32_t hash) : m_hash(hash), m_length(length) { }

    uint32_t m_hash { 0 };
    int32_t m_length { 0 };
};

// Readable test failure messages (GoogleTest finds this by argument lookup).
void PrintTo(const JsonText& text, std::ostream* out);

}
