#pragma once

#include <cstdint>

namespace Kest {

// Float to integer truncation toward zero that saturates at the integer's
// limits instead of running into the undefined out-of-range conversion; NaN
// gives 0.
inline int64_t SaturateToInt64(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 9.2233720e18f)
        return INT64_MAX;
    if (value <= -9.2233720e18f)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

// The same for 32-bit integers.
inline int32_t SaturateToInt32(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Sum that stays at the integer's limits instead of overflowing.
inline int64_t AddSaturated(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}
