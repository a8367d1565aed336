#pragma once

#include "engine/ui/BaseScrollCorrector.h"

namespace Kest {

// Keeps a content that is longer than the viewport inside the margins and
// rests a shorter one where the controller's alignment says. With both margins
// 0 it clamps a long content to [viewport - content, 0].
class DefaultScrollCorrector : public BaseScrollCorrector {
public:
    // startMargin: the largest main-axis offset (how far the content's leading
    // edge may stand past the viewport's); endMargin: how far the content's
    // trailing edge may stand short of the viewport's trailing edge.
    DefaultScrollCorrector(float startMargin, float endMargin);
    ~DefaultScrollCorrector() override;

    PointF Correct(float x, float y) const override;

    float GetStartMargin() const { return m_startMargin; }
    float GetEndMargin() const { return m_endMargin; }

private:
    float m_startMargin { 0.0f };
    float m_endMargin { 0.0f };
};

}
