#pragma once

#include "engine/json/JsonValue.h"

#include <cstdint>

namespace Kest::Json {

// Source of values, one document after the other.
class Reader {
public:
    // Error kinds of GetError.
    static constexpr int32_t ErrorNone = 0;
    static constexpr int32_t ErrorUnreadable = 1;   // the stream could not be read
    static constexpr int32_t ErrorSyntax = 2;

    virtual ~Reader() = default;

    // The next value, or none when nothing is left or a fault occurred.
    virtual Value Read() = 0;
    virtual int32_t GetError() const = 0;
};

}
