#pragma once

namespace Kest {

// How the window opens at the next launch. The choice is kept in the local
// folder ("view.json"), so the platform, not the game, remembers it.
class ApplicationView {
public:
    enum class WindowingMode { Auto = 0, PreferredLaunchViewSize = 1, FullScreen = 2 };

    static WindowingMode GetPreferredLaunchWindowingMode();
    static void SetPreferredLaunchWindowingMode(WindowingMode mode);
    // Reads the file again at the next query (after the local folder moved).
    static void Reload();
};

}
