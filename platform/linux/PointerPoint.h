#pragma once

#include <cstdint>

namespace Kest {

// The device kinds of pointer input, with the platform's numbering.
enum class PointerDeviceType { Touch = 0, Pen = 1, Mouse = 2 };

// One pointer reading: where (view pixels, relative to the window's drawing
// area), which device and which buttons.
struct PointerPoint {
    float x { 0.0f };
    float y { 0.0f };
    uint32_t pointerId { 0 };
    PointerDeviceType deviceType { PointerDeviceType::Mouse };
    bool isLeftButtonPressed { false };
    bool isRightButtonPressed { false };
    bool isMiddleButtonPressed { false };
    // Wheel rotation; 120 is one notch.
    int32_t mouseWheelDelta { 0 };
    bool isHorizontalMouseWheel { false };
};

}
