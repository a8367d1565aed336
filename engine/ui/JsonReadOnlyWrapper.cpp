#include "engine/ui/JsonReadOnlyWrapper.h"

namespace Kest {

JsonReadOnlyWrapper::~JsonReadOnlyWrapper() = default;

const JsonReadOnlyWrapper& JsonReadOnlyWrapper::Empty()
{
    static const JsonReadOnlyWrapper empty;
    return empty;
}

bool JsonReadOnlyWrapper::GetBool(StringViewT<char> key, bool defaultValue) const
{
    return m_handle.GetBool(key, defaultValue);
}

bool JsonReadOnlyWrapper::GetBool(StringViewT<char> key) const
{
    return GetBool(key, false);
}

int32_t JsonReadOnlyWrapper::GetInt(StringViewT<char> key, int32_t defaultValue) const
{
    return m_handle.GetInt(key, defaultValue);
}

int32_t JsonReadOnlyWrapper::GetInt(StringViewT<char> key) const
{
    return GetInt(key, 0);
}

int64_t JsonReadOnlyWrapper::GetInt64(StringViewT<char> key, int64_t defaultValue) const
{
    return m_handle.GetInt64(key, defaultValue);
}

int64_t JsonReadOnlyWrapper::GetInt64(StringViewT<char> key) const
{
    return GetInt64(key, 0);
}

float JsonReadOnlyWrapper::GetFloat(StringViewT<char> key, float defaultValue) const
{
    return m_handle.GetFloat(key, defaultValue);
}

float JsonReadOnlyWrapper::GetFloat(StringViewT<char> key) const
{
    return GetFloat(key, 0.0f);
}

StringT<char> JsonReadOnlyWrapper::GetString(StringViewT<char> key, const StringT<char>& defaultText) const
{
    return m_handle.GetStringOr(key, defaultText);
}

StringT<char> JsonReadOnlyWrapper::GetString(StringViewT<char> key) const
{
    return GetString(key, StringT<char>());
}

JsonArrayCollection* JsonReadOnlyWrapper::GetArray(StringViewT<char> key, JsonArrayCollection* defaultValue) const
{
    return m_handle.GetArray(key, defaultValue);
}

JsonArrayCollection* JsonReadOnlyWrapper::GetArray(StringViewT<char> key) const
{
    return GetArray(key, nullptr);
}

JsonObjectCollection* JsonReadOnlyWrapper::GetObject(StringViewT<char> key, JsonObjectCollection* defaultValue) const
{
    return m_handle.GetObject(key, defaultValue);
}

JsonObjectCollection* JsonReadOnlyWrapper::GetObject(StringViewT<char> key) const
{
    return GetObject(key, nullptr);
}

// The parsed getters go through the virtual GetString / TryGetString, so a
// subclass that changes how a key is found changes them too.

TimeSpan JsonReadOnlyWrapper::GetTimeSpan(StringViewT<char> key) const
{
    return TimeSpan::Parse(GetString(key));
}

PointI JsonReadOnlyWrapper::GetIntPair(StringViewT<char> key) const
{
    return ParseIntPair(GetString(key));
}

RectI JsonReadOnlyWrapper::GetIntQuad(StringViewT<char> key) const
{
    return ParseIntQuad(GetString(key));
}

RectF JsonReadOnlyWrapper::GetFloatQuad(StringViewT<char> key) const
{
    return ParseFloatQuad(GetString(key));
}

PointI JsonReadOnlyWrapper::GetIntPairAlias(StringViewT<char> key) const
{
    return GetIntPair(key);
}

FloatTriple JsonReadOnlyWrapper::GetFloatTriple(StringViewT<char> key) const
{
    return ParseFloatTriple(GetString(key));
}

ObjectId JsonReadOnlyWrapper::GetObjectId(StringViewT<char> key) const
{
    return m_handle.GetObjectId(key);
}

bool JsonReadOnlyWrapper::TryGetString(StringViewT<char> key, StringT<char>& out) const
{
    return m_handle.TryGetString(key, out);
}

bool JsonReadOnlyWrapper::TryGetBool(StringViewT<char> key, bool& out) const
{
    return m_handle.TryGetBool(key, out);
}

bool JsonReadOnlyWrapper::TryGetFloatTriple(StringViewT<char> key, FloatTriple& out) const
{
    StringT<char> text;
    if (!TryGetString(key, text))
        return false;
    out = ParseFloatTriple(text);
    return true;
}

}
