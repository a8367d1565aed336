#pragma once

#include <cstdint>

namespace Kest {

// A uniform value as the device holds it for every program: caller or frame
// memory and its byte size. No data means the uniform is unset.
struct UniformValue {
    const void* data { nullptr };
    int32_t size { 0 };
};

}
