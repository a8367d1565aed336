#pragma once

#include "engine/core/Geometry.h"

namespace Kest {

class Canvas;

// The canvas rectangle a widget's local rectangle covers under the current
// transform, cut down to the clip already set (an empty clip means none is
// set). Empty when the two do not overlap: such a widget draws nothing.
RectF ClipOfLocalRect(const Canvas& canvas, const RectF& local);

}
