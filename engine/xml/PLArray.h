#pragma once

#include "engine/core/Array.h"
#include "engine/xml/PropertyList.h"

namespace Kest {

// A property list of values in order; filled only by reading a file.
class PLArray : public PropertyList {
public:
    PLArray() : PropertyList(PropertyType::Array) { }
    ~PLArray() override;

    bool Read(XmlReader& reader) override;
    void Write(XmlWriter& writer) const override;
    void WriteJson(Stream& stream, int32_t depth) const override;

    int32_t GetCount() const { return m_values.Count(); }
    const PropertyValue& GetValue(int32_t index) const { return m_values[index]; }

private:
    Array<PropertyValue> m_values;
};

}
