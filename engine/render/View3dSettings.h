#pragma once

namespace Kest {

// The one shared 3D view of skinned figures in the 2D scene: a scale and two
// turns in degrees, about z and then about x. The game's data readers set it
// at start-up; the defaults are the values it ships with.
struct View3dSettings {
    float scale { 60.0f };
    float angleZ { 45.0f };
    float angleX { -60.0f };

    static View3dSettings& Shared()
    {
        static View3dSettings settings;
        return settings;
    }
};

}
