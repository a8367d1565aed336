#pragma once

#include "engine/core/Array.h"
#include "engine/xml/PropertyList.h"

namespace Kest {

// A property list of keyed values in insertion (or file) order. Keys compare
// byte for byte; the first of equal keys wins. There is no removal and no
// replacement: adding a key that is present changes nothing.
class PLDictionary : public PropertyList {
public:
    PLDictionary() : PropertyList(PropertyType::Dictionary) { }
    ~PLDictionary() override;

    bool Read(XmlReader& reader) override;
    void Write(XmlWriter& writer) const override;
    void WriteJson(Stream& stream, int32_t depth) const override;

    // A missing key or a value of another type gives the fallback.
    virtual bool GetBool(const StringT<char>& key, bool fallback) const;
    virtual int32_t GetInteger(const StringT<char>& key, int32_t fallback) const;
    virtual float GetReal(const StringT<char>& key, float fallback) const;
    // Empty when missing, of another type or null.
    virtual StringT<char> GetString(const StringT<char>& key) const;
    virtual StringT<char16_t> GetWString(const StringT<char>& key) const;

    virtual void AddBool(const StringT<char>& key, bool value);
    virtual void AddInteger(const StringT<char>& key, int32_t value);
    virtual void AddReal(const StringT<char>& key, float value);
    // An empty string is stored as a null string.
    virtual void AddString(const StringT<char>& key, const StringT<char>& value);
    virtual void AddWString(const StringT<char>& key, const StringT<char16_t>& value);

    int32_t GetCount() const { return m_keys.Count(); }
    const StringT<char>& GetKey(int32_t index) const { return m_keys[index]; }
    const PropertyValue& GetValue(int32_t index) const { return m_values[index]; }
    // The first value under the key, or null.
    const PropertyValue* Find(const StringT<char>& key) const;

private:
    PropertyValue& Append(const StringT<char>& key);

    Array<StringT<char>> m_keys;
    Array<PropertyValue> m_values;
};

}
