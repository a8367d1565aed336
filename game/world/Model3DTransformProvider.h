#pragma once

#include "engine/render/Matrix4.h"
#include "engine/text/StringT.h"

namespace Kest {

// Where a 3D figure stands: implemented by creatures, prefabs, event-island
// people and level entities.
class Model3DTransformProvider {
public:
    virtual ~Model3DTransformProvider() = default;

    virtual StringT<char> GetEntityName() const = 0;
    // (x, y, 0) in view coordinates.
    virtual void GetScreenPosition(float out[3]) const = 0;
    // The level position for the 3D transform.
    virtual void GetPosition(float out[3]) const = 0;
    virtual float GetScale() const = 0;
    // 0 when the figure is not to be shown.
    virtual float GetVisibility() const = 0;
    virtual Matrix4 GetRotation() const = 0;
};

}
