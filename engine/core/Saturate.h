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

}
