#pragma once

#include <cstdint>

namespace Kest {

// Told by a ScrollBarBase whenever its position changes (not while the bar is
// locked). Does nothing by default.
class ScrollBarListener {
public:
    virtual void OnScrollBarPositionChanged(int32_t id, int32_t position) {}
    virtual ~ScrollBarListener() = default;
};

}
