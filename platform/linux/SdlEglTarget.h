#pragma once

#include "platform/uwp/EglGraphics.h"

struct SDL_Window;

namespace Kest {

// What EGL needs of an SDL window: its window system's display and the
// native window. Only X11 windows can be handed to EGL directly; on any other
// window system the display stays unset (EglGraphics then draws off-screen)
// and the target carries only the drawable size.
struct SdlEglTarget {
    static bool Describe(SDL_Window* window, EglGraphics::NativeDisplay& native, EglWindowTarget& target);
};

}
