#include "platform/linux/SdlEglTarget.h"

#include <EGL/eglext.h>
#include <SDL.h>
#include <SDL_syswm.h>

namespace Kest {

bool SdlEglTarget::Describe(SDL_Window* window, EglGraphics::NativeDisplay& native, EglWindowTarget& target)
{
    native = {};
    target = {};
    if (!window)
        return false;
    SDL_GetWindowSizeInPixels(window, &target.width, &target.height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        native.platform = EGL_PLATFORM_X11_KHR;
        native.display = info.info.x11.display;
        target.window = static_cast<EGLNativeWindowType>(info.info.x11.window);
        return true;
    }
#endif
    return false;
}

}
