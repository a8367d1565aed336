#pragma once

#include "engine/ui/BaseScrollCorrector.h"

namespace Kest {

// The corrector of finger drags: lets the content go up to the margins past
// either end, never pushes it further out once it is past a bound (it "stays"
// where it is), and always lets it be pulled back. A content not longer than
// the viewport gets half the free space added to both bounds.
class MemoryScrollCorrector : public BaseScrollCorrector {
public:
    MemoryScrollCorrector(float startMargin, float endMargin);
    ~MemoryScrollCorrector() override;

    PointF Correct(float x, float y) const override;

    float GetStartMargin() const { return m_startMargin; }
    float GetEndMargin() const { return m_endMargin; }

private:
    float m_startMargin { 0.0f };
    float m_endMargin { 0.0f };
};

}
