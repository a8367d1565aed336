#include "engine/core/Color.h"

namespace Kest {

namespace {

uint8_t ClampByte(int32_t value)
{
    if (value < 0)
        return 0;
    if (value > 255)
        return 255;
    return static_cast<uint8_t>(value);
}

}

Color::Color(int32_t red, int32_t green, int32_t blue, int32_t alpha)
    : r(ClampByte(red)), g(ClampByte(green)), b(ClampByte(blue)), a(ClampByte(alpha))
{
}

}
