#include "engine/ui/InstantScroller.h"

namespace Kest {

InstantScroller::~InstantScroller() = default;

void InstantScroller::ScrollTo(float x, float y)
{
    ReportStep(PointF { x, y });
    ReportFinished();
}

}
