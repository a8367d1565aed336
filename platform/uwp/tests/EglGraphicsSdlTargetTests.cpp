// What EglGraphics is told about an SDL window when the window system is not
// one EGL can draw into directly (SDL's dummy video driver here).
#include "platform/linux/SdlEglTarget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Kest;

TEST(SdlEglTarget, AWindowWithoutANativeDisplayLeavesTheSurfacelessPlatformAndGivesItsSize)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 320, 200, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EglGraphics::NativeDisplay native { 123, reinterpret_cast<void*>(1) };
    EglWindowTarget target;
    EXPECT_FALSE(SdlEglTarget::Describe(window, native, target));
    EXPECT_EQ(native.platform, 0u);
    EXPECT_EQ(native.display, nullptr);
    EXPECT_EQ(target.width, 320);
    EXPECT_EQ(target.height, 200);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_FALSE(SdlEglTarget::Describe(nullptr, native, target));
}
