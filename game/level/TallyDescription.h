#pragma once

#include "engine/core/Geometry.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <functional>

namespace Kest {

// How the level's tallies manager builds, places and shows one tally.
struct TallyDescription {
    StringT<char> className { "UITallyWidget" };
    StringT<char> layoutName;
    // Both added to the entity's anchor point.
    PointF offset { 0.0f, 0.0f };
    PointF extraOffset { 0.0f, 0.0f };
    // The bobbing offset for a time in seconds; empty: the manager's own
    // sine motion.
    std::function<PointF(float)> positionFunction;
    bool avoidOverlap { false };
    // Seconds before a hidden tally is shown.
    float showDelay { 0.0f };
    // Read only by the tallies manager.
    bool flagA { true };
    // Shown even while no overlap avoidance turned it (orientation 4).
    bool shownWithoutOrientation { true };
    // Read only by the tallies manager.
    int32_t extra { 0 };
};

}
