#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// One attribute of the reader's current element or declaration, its value
// with entity references already decoded.
template <typename T>
struct XmlAttribute {
    StringT<T> name;
    StringT<T> value;
};

}
