#pragma once

#include "engine/ui/BaseScroller.h"

namespace Kest {

// Jumps: reports the target as its one step and finishes before ScrollTo
// returns, so a controller slot using it is idle again right after the call.
class InstantScroller : public BaseScroller {
public:
    InstantScroller() = default;
    ~InstantScroller() override;

    void ScrollTo(float x, float y) override;
};

}
