#include "engine/text/StringViewT.h"

#include "engine/text/CharUtils.h"
#include "engine/text/StringT.h"

#include <climits>
#include <cstring>
#include <stdexcept>

namespace Kest {

namespace {

template <typename T>
size_t CountUnits(const T* text)
{
    size_t count = 0;
    while (text[count])
        ++count;
    return count;
}

// The wide test sees narrow characters sign-extended, as the reference
// runtime's promotion of a signed char does.
inline char16_t AsWideUnit(char c) { return static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(c))); }
inline char16_t AsWideUnit(char16_t c) { return c; }

}

template <typename T>
StringViewT<T>::StringViewT(const T* data, int32_t length)
    : m_data(data)
    , m_length(length)
{
    if (length < 0)
        throw std::length_error("invalid StringView range");
}

template <typename T>
StringViewT<T>::StringViewT(const T* text)
    : m_data(text)
{
    if (!text)
        return;
    size_t count;
    if constexpr (sizeof(T) == 1)
        count = std::strlen(reinterpret_cast<const char*>(text));
    else
        count = CountUnits(text);
    if (count > static_cast<size_t>(INT32_MAX))
        throw std::length_error("calculated StringViewT range too big");
    m_length = static_cast<int32_t>(count);
}

template <typename T>
StringViewT<T>::StringViewT(const StringT<T>& text)
    : StringViewT(text.data(), text.size())
{
}

template <typename T>
StringViewT<T> StringViewT<T>::TrimLeft() const
{
    int32_t skip = 0;
    while (skip < m_length && IsSpaceW(AsWideUnit(m_data[skip])))
        ++skip;
    return StringViewT(m_data + skip, m_length - skip);
}

template <typename T>
bool StringViewT<T>::operator==(StringViewT other) const
{
    if (m_length != other.m_length)
        return false;
    return m_length == 0 || std::memcmp(m_data, other.m_data, sizeof(T) * static_cast<size_t>(m_length)) == 0;
}

template class StringViewT<char>;
template class StringViewT<char16_t>;

}
