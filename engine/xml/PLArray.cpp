#include "engine/xml/PLArray.h"

#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

namespace Kest {

PLArray::~PLArray() = default;

bool PLArray::Read(XmlReader& reader)
{
    while (reader.MoveToStartElement()) {
        PropertyValue& slot = m_values.Add(PropertyValue());
        if (!ReadValue(reader, slot))
            return false;
    }
    return !reader.HasError();
}

void PLArray::Write(XmlWriter& writer) const
{
    writer.WriteStartElement(u"array");
    for (const PropertyValue& value : m_values)
        WriteValue(writer, value);
    writer.WriteEndElement();
}

void PLArray::WriteJson(Stream& stream, int32_t depth) const
{
    for (int32_t i = 0; i < m_values.Count(); ++i) {
        WriteJsonIndent(stream, depth);
        WriteJsonValue(stream, m_values[i], depth);
        if (i + 1 < m_values.Count())
            WriteJsonText(stream, ",");
        if (depth >= 0)
            WriteJsonText(stream, "\n");
    }
}

}
