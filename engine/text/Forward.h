#pragma once

namespace Kest {

template <typename T> class StringT;
template <typename T> class StringViewT;

// Narrow strings carry UTF-8, wide strings UTF-16 code units.
using String = StringT<char>;
using WString = StringT<char16_t>;
using StringView = StringViewT<char>;
using WStringView = StringViewT<char16_t>;

}
