#pragma once

#include "engine/text/Forward.h"

#include <cstdint>

namespace Kest {

// A non-owning range of characters (char: UTF-8, char16_t: UTF-16). Every string
// operation builds views from its arguments, so the two length errors raised
// here ("invalid StringView range", "calculated StringViewT range too big",
// both std::length_error) are the only exceptions any string operation raises.
template <typename T>
class StringViewT {
public:
    constexpr StringViewT() = default;
    // Throws std::length_error("invalid StringView range") for a negative length.
    StringViewT(const T* data, int32_t length);
    // Counts up to the terminator; null or empty gives length 0. A count that
    // does not fit a positive 32-bit integer throws std::length_error
    // ("calculated StringViewT range too big").
    StringViewT(const T* text);
    StringViewT(const StringT<T>& text);

    const T* data() const { return m_data; }
    int32_t size() const { return m_length; }
    int32_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    const T& operator[](int32_t index) const { return m_data[index]; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_length; }

    // Without the leading characters the wide white-space test (IsSpaceW)
    // accepts; a narrow character is tested sign-extended to 16 bits.
    StringViewT TrimLeft() const;

    bool operator==(StringViewT other) const;
    bool operator!=(StringViewT other) const { return !(*this == other); }

private:
    const T* m_data { nullptr };
    int32_t m_length { 0 };
};

extern template class StringViewT<char>;
extern template class StringViewT<char16_t>;

}
