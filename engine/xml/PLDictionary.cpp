#include "engine/xml/PLDictionary.h"

#include "engine/text/Encoding.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

namespace Kest {

PLDictionary::~PLDictionary() = default;

bool PLDictionary::Read(XmlReader& reader)
{
    while (reader.MoveToStartElement()) {
        if (reader.GetName() != "key")
            return false;
        reader.Read();
        StringT<char> key = ReadText(reader);
        reader.ReadEndElement();
        PropertyValue& slot = Append(key);
        if (!ReadValue(reader, slot) || reader.HasError())
            return false;
    }
    return !reader.HasError();
}

void PLDictionary::Write(XmlWriter& writer) const
{
    writer.WriteStartElement(u"dict");
    for (int32_t i = 0; i < m_keys.Count(); ++i) {
        writer.WriteElement(u"key", ToWide(m_keys[i]));
        WriteValue(writer, m_values[i]);
    }
    writer.WriteEndElement();
}

void PLDictionary::WriteJson(Stream& stream, int32_t depth) const
{
    for (int32_t i = 0; i < m_keys.Count(); ++i) {
        WriteJsonIndent(stream, depth);
        WriteJsonText(stream, "\"");
        WriteJsonText(stream, m_keys[i].c_str());
        WriteJsonText(stream, "\":");
        WriteJsonValue(stream, m_values[i], depth);
        if (i + 1 < m_keys.Count())
            WriteJsonText(stream, ",");
        if (depth >= 0)
            WriteJsonText(stream, "\n");
    }
}

const PropertyValue* PLDictionary::Find(const StringT<char>& key) const
{
    for (int32_t i = 0; i < m_keys.Count(); ++i)
        if (m_keys[i] == key)
            return &m_values[i];
    return nullptr;
}

bool PLDictionary::GetBool(const StringT<char>& key, bool fallback) const
{
    const PropertyValue* value = Find(key);
    return value && value->type == PropertyType::Boolean ? value->payload.boolean : fallback;
}

int32_t PLDictionary::GetInteger(const StringT<char>& key, int32_t fallback) const
{
    const PropertyValue* value = Find(key);
    return value && value->type == PropertyType::Integer ? value->payload.integer : fallback;
}

float PLDictionary::GetReal(const StringT<char>& key, float fallback) const
{
    const PropertyValue* value = Find(key);
    return value && value->type == PropertyType::Real ? value->payload.real : fallback;
}

StringT<char> PLDictionary::GetString(const StringT<char>& key) const
{
    const PropertyValue* value = Find(key);
    if (!value || value->type != PropertyType::String || !value->payload.string)
        return StringT<char>();
    return *value->payload.string;
}

StringT<char16_t> PLDictionary::GetWString(const StringT<char>& key) const
{
    return ToWide(GetString(key));
}

void PLDictionary::AddBool(const StringT<char>& key, bool value)
{
    if (Find(key))
        return;
    PropertyValue& slot = Append(key);
    slot.type = PropertyType::Boolean;
    slot.payload.boolean = value;
}

void PLDictionary::AddInteger(const StringT<char>& key, int32_t value)
{
    if (Find(key))
        return;
    PropertyValue& slot = Append(key);
    slot.type = PropertyType::Integer;
    slot.payload.integer = value;
}

void PLDictionary::AddReal(const StringT<char>& key, float value)
{
    if (Find(key))
        return;
    PropertyValue& slot = Append(key);
    slot.type = PropertyType::Real;
    slot.payload.real = value;
}

void PLDictionary::AddString(const StringT<char>& key, const StringT<char>& value)
{
    if (Find(key))
        return;
    PropertyValue& slot = Append(key);
    slot.type = PropertyType::String;
    if (!value.empty())
        slot.payload.string = new StringT<char>(value);
}

void PLDictionary::AddWString(const StringT<char>& key, const StringT<char16_t>& value)
{
    AddString(key, WideToUtf8(value));
}

PropertyValue& PLDictionary::Append(const StringT<char>& key)
{
    m_keys.Add(key);
    return m_values.Add(PropertyValue());
}

}
