#pragma once

#include "engine/text/StringT.h"
#include "engine/xml/Forward.h"
#include "engine/xml/PropertyValue.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Stream;

// A small typed tree (booleans, integers, reals, strings, arrays,
// dictionaries) kept as an XML "plist" document; the game's launch settings
// live in one. Strings are UTF-8 in memory and in the file.
class PropertyList {
public:
    // Arrays and dictionaries nested deeper than this make a file malformed.
    static constexpr int32_t MaxDepth = 512;

    virtual ~PropertyList();
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Array or Dictionary.
    PropertyType GetKind() const { return m_kind; }

    // Reads the list's entries; the reader stands just inside the list's element.
    virtual bool Read(XmlReader& reader) = 0;
    // Writes the list as its own element ("array" or "dict").
    virtual void Write(XmlWriter& writer) const = 0;
    // JSON-like dump, tab-indented by depth; a depth below 0 writes compactly.
    virtual void WriteJson(Stream& stream, int32_t depth) const = 0;

    // The root array or dictionary of a plist file; null for a missing or
    // malformed file or any other root value.
    static std::unique_ptr<PropertyList> Load(const StringT<char>& path);
    // Writes the plist file in place of path; false when it could not be
    // written, and then the previous file is left as it was.
    bool Save(const StringT<char>& path) const;

protected:
    explicit PropertyList(PropertyType kind) : m_kind(kind) { }

    // One value element into a slot that starts empty. True unless no element
    // came or a nested list failed; the reader's error flag tells the rest.
    static bool ReadValue(XmlReader& reader, PropertyValue& slot);
    // Text content of "string" and "key" elements as UTF-8, entity
    // references decoded.
    static StringT<char> ReadText(XmlReader& reader);
    static void WriteValue(XmlWriter& writer, const PropertyValue& value);
    static void WriteJsonValue(Stream& stream, const PropertyValue& value, int32_t depth);
    static void WriteJsonText(Stream& stream, const char* text);
    static void WriteJsonIndent(Stream& stream, int32_t depth);
    // UTF-16 form of a UTF-8 text; bytes that are not UTF-8 pass one for one.
    static StringT<char16_t> ToWide(const StringT<char>& text);

private:
    PropertyType m_kind;
};

}
