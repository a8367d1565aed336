#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace Kest {

// The system mouse pointer as the application sees it. A platform registers an
// implementation in the engine service container where one exists; without it
// the application's pointer operations take their no-pointer paths.
class WindowPointer : public Object {
    KEST_METAINFO(WindowPointer, Object)
public:
    // Whether a pointer device is present.
    virtual bool IsAvailable() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The pointer position in surface units.
    virtual PointF GetPosition() const = 0;
};

}
