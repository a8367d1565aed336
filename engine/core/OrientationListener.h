#pragma once

namespace Kest {

// Told by the application when the screen orientation changes.
class OrientationListener {
public:
    virtual ~OrientationListener() = default;

    virtual void OnOrientationChanged(int orientation) {}
};

}
