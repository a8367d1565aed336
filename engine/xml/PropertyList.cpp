#include "engine/xml/PropertyList.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "engine/xml/PLArray.h"
#include "engine/xml/PLDictionary.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <cstdlib>
#include <cstring>

namespace Kest {

namespace {

void AppendUtf8(uint32_t codePoint, StringT<char>& out)
{
    if (codePoint < 0x80) {
        out.Append(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.Append(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.Append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.Append(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.Append(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.Append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.Append(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.Append(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.Append(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.Append(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The reader hands element text over as written, so the writer's escapes
// (and those of other plist writers) are undone here; without this every
// save would escape an '&' once more. Unknown references stay as they are.
StringT<char> DecodeTextEntities(const StringT<char>& text)
{
    if (text.Find('&') < 0)
        return text;
    struct Named {
        const char* name;
        char replacement;
    };
    static constexpr Named kNamed[] = {
        { "lt;", '<' }, { "gt;", '>' }, { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
    };
    StringT<char> out;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        if (*p != '&') {
            out.Append(*p++);
            continue;
        }
        bool replaced = false;
        for (const Named& entry : kNamed) {
            const size_t length = std::strlen(entry.name);
            if (static_cast<size_t>(end - p - 1) >= length && std::memcmp(p + 1, entry.name, length) == 0) {
                out.Append(entry.replacement);
                p += 1 + length;
                replaced = true;
                break;
            }
        }
        if (!replaced && p + 2 < end && p[1] == '#') {
            const bool hex = p[2] == 'x';
            const char* digits = p + (hex ? 3 : 2);
            char* stop = nullptr;
            const unsigned long codePoint = std::strtoul(digits, &stop, hex ? 16 : 10);
            if (stop > digits && stop < end && *stop == ';' && codePoint > 0 && codePoint <= 0x10FFFF) {
                AppendUtf8(static_cast<uint32_t>(codePoint), out);
                p = stop + 1;
                replaced = true;
            }
        }
        if (!replaced)
            out.Append(*p++);
    }
    return out;
}

StringT<char16_t> Widen(const StringT<char>& ascii)
{
    return WidenAscii(ascii);
}

}

PropertyList::~PropertyList() = default;

std::unique_ptr<PropertyList> PropertyList::Load(const StringT<char>& path)
{
    XmlReader reader(path);
    if (!reader.MoveToStartElement() || reader.GetName() != "plist")
        return nullptr;
    reader.Read();
    PropertyValue root;
    if (!ReadValue(reader, root))
        return nullptr;
    PropertyList* list = nullptr;
    if (root.type == PropertyType::Array)
        list = root.payload.array;
    else if (root.type == PropertyType::Dictionary)
        list = root.payload.dictionary;
    if (!list)
        return nullptr;
    root.payload.pointer = nullptr;
    root.type = PropertyType::None;
    return std::unique_ptr<PropertyList>(list);
}

bool PropertyList::Save(const StringT<char>& path) const
{
    XmlWriter writer(path);
    writer.WriteStartElement(u"plist");
    writer.WriteAttribute(u"version", u"1.0");
    Write(writer);
    writer.WriteFullEndElement();
    return writer.Close();
}

bool PropertyList::ReadValue(XmlReader& reader, PropertyValue& slot)
{
    if (!reader.MoveToStartElement())
        return false;
    const StringT<char>& name = reader.GetName();
    if (name == "true" || name == "false") {
        slot.type = PropertyType::Boolean;
        slot.payload.boolean = name == "true";
        reader.Read();
    } else if (name == "integer") {
        reader.Read();
        slot.type = PropertyType::Integer;
        slot.payload.integer = reader.ReadContentInteger();
    } else if (name == "real") {
        reader.Read();
        slot.type = PropertyType::Real;
        slot.payload.real = reader.ReadContentFloat();
    } else if (name == "string") {
        reader.Read();
        slot.type = PropertyType::String;
        if (reader.GetNodeType() != XmlNodeType::EndElement)
            slot.payload.string = new StringT<char>(ReadText(reader));
    } else if (name == "array" || name == "dict") {
        // Lists are read by recursion, so a hostile file must not nest them
        // deep enough to exhaust the stack.
        if (reader.GetDepth() > MaxDepth) {
            Log("[PropertyList]: lists nested deeper than %d levels in '%s', refused.\n", MaxDepth,
                reader.GetPath().c_str());
            return false;
        }
        const bool isArray = name == "array";
        // At the end of the input the reader stays on this start tag, where
        // the list's own loop would find it again and again.
        if (!reader.Read())
            return false;
        std::unique_ptr<PropertyList> list;
        if (isArray)
            list = std::make_unique<PLArray>();
        else
            list = std::make_unique<PLDictionary>();
        if (!list->Read(reader))
            return false;
        slot.type = list->GetKind();
        if (isArray)
            slot.payload.array = static_cast<PLArray*>(list.release());
        else
            slot.payload.dictionary = static_cast<PLDictionary*>(list.release());
    }
    // Any other element is left unread, so the end element below is missing
    // and the reader reports it: the enclosing list then fails.
    reader.ReadEndElement();
    return true;
}

StringT<char> PropertyList::ReadText(XmlReader& reader)
{
    StringT<char> text = reader.ReadContentString();
    if (reader.GetEncoding() == XmlEncoding::Windows1251)
        text = WideToUtf8(Cp1251ToWide(text));
    return DecodeTextEntities(text);
}

void PropertyList::WriteValue(XmlWriter& writer, const PropertyValue& value)
{
    switch (value.type) {
    case PropertyType::Boolean:
        writer.WriteStartElement(value.payload.boolean ? u"true" : u"false");
        writer.WriteEndElement();
        break;
    case PropertyType::Integer:
        writer.WriteElement(u"integer", IntToWString(value.payload.integer));
        break;
    case PropertyType::Real:
        writer.WriteElement(u"real", Widen(ToString(value.payload.real)));
        break;
    case PropertyType::String:
        writer.WriteStartElement(u"string");
        if (value.payload.string)
            writer.WriteString(ToWide(*value.payload.string));
        writer.WriteEndElement();
        break;
    case PropertyType::Array:
        if (value.payload.array)
            value.payload.array->Write(writer);
        break;
    case PropertyType::Dictionary:
        if (value.payload.dictionary)
            value.payload.dictionary->Write(writer);
        break;
    default:
        break;
    }
}

void PropertyList::WriteJsonValue(Stream& stream, const PropertyValue& value, int32_t depth)
{
    switch (value.type) {
    case PropertyType::Boolean:
        WriteJsonText(stream, value.payload.boolean ? "true" : "false");
        break;
    case PropertyType::Integer:
        WriteJsonText(stream, IntToString(value.payload.integer).c_str());
        break;
    case PropertyType::Real:
        WriteJsonText(stream, ToString(value.payload.real).c_str());
        break;
    case PropertyType::String:
        WriteJsonText(stream, "\"");
        if (value.payload.string)
            WriteJsonText(stream, value.payload.string->c_str());
        WriteJsonText(stream, "\"");
        break;
    case PropertyType::Array:
    case PropertyType::Dictionary: {
        const bool isArray = value.type == PropertyType::Array;
        const PropertyList* list = isArray ? static_cast<const PropertyList*>(value.payload.array)
                                           : static_cast<const PropertyList*>(value.payload.dictionary);
        WriteJsonText(stream, isArray ? "[" : "{");
        if (depth >= 0)
            WriteJsonText(stream, "\n");
        if (list)
            list->WriteJson(stream, depth >= 0 ? depth + 1 : -1);
        WriteJsonIndent(stream, depth);
        WriteJsonText(stream, isArray ? "]" : "}");
        break;
    }
    default:
        break;
    }
}

void PropertyList::WriteJsonText(Stream& stream, const char* text)
{
    if (stream.CanWrite())
        stream.Write(text, static_cast<int32_t>(std::strlen(text)));
}

void PropertyList::WriteJsonIndent(Stream& stream, int32_t depth)
{
    for (int32_t i = 0; i < depth; ++i)
        WriteJsonText(stream, "\t");
}

StringT<char16_t> PropertyList::ToWide(const StringT<char>& text)
{
    StringT<char16_t> wide = Utf8ToWide(text);
    if (WideToUtf8(wide).size() == text.size())
        return wide;
    // Not UTF-8: keep every byte as the character of the same number rather
    // than cutting the text at the first bad sequence.
    StringT<char16_t> bytes;
    bytes.Reserve(text.size());
    for (int32_t i = 0; i < text.size(); ++i)
        bytes.Append(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
    return bytes;
}

}
