#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest::Json {

// Receiver of a value's parts, in document order. Value::Write produces valid
// orders; implementations need not check that Begin and End pair up or that
// keys and separators come where they should.
class Writer {
public:
    virtual ~Writer() = default;

    virtual void BeginArray() = 0;
    virtual void BeginObject() = 0;
    virtual void EndArray() = 0;
    virtual void EndObject() = 0;
    virtual void Key(StringViewT<char> name) = 0;
    virtual void Null() = 0;
    virtual void String(StringViewT<char> text) = 0;
    virtual void Double(double value) = 0;
    virtual void Int64(int64_t value) = 0;
    virtual void Bool(bool value) = 0;
    // Between two elements or two members.
    virtual void Separator() = 0;
};

}
