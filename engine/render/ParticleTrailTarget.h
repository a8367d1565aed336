#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

// What a trail follows. Trails are drawn behind widgets, which live above the
// renderer, so the widget (or any other holder) answers through this.
class ParticleTrailTarget {
public:
    virtual ~ParticleTrailTarget() = default;

    // The target's position in screen coordinates, (0, 0) while it has no parent.
    virtual PointF GetTrailPosition() const = 0;
};

}
