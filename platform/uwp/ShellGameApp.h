#pragma once

#include "engine/app/GameAppBase.h"

#include <cstdint>

namespace Kest {

// The application the shell runs until the game's own takes its place: it
// clears the screen every frame, and can end itself after a number of
// frames so that the program can be tried without a player.
class ShellGameApp : public GameAppBase {
public:
    // The colour every frame is cleared to: red, green, blue, alpha.
    static constexpr uint8_t ClearColor[4] = { 32, 96, 128, 255 };

    // The number of frames presented before the application ends itself; 0
    // runs until the window is closed. Read when an application is made.
    static void SetExitAfterFrames(int frames);
    static int GetExitAfterFrames();

    ShellGameApp();

    void Update(float dt) override;
    void Draw() override;

    int GetUpdateCount() const { return m_updates; }
    int GetDrawCount() const { return m_draws; }

private:
    int m_exitAfterFrames { 0 };
    int m_updates { 0 };
    int m_draws { 0 };
};

}
