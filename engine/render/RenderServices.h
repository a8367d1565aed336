#pragma once

#include "engine/core/Geometry.h"
#include "engine/text/StringT.h"

#include <functional>

namespace Kest {

// The few facts about the running program that drawing and text need. The
// application fills the hooks while it lives; each one left empty gives the
// answer of a program without an application, so rendering works headless
// and in tests.
struct RenderServices {
    // The logical screen size (x the width, y the height) new canvases draw
    // in; empty: none, and a canvas takes its device's viewport.
    std::function<PointI()> logicalScreenSize;
    // The language fonts are chosen for; empty: no language.
    std::function<StringT<char>()> language;
    // Physical pixels per logical unit of the screen; empty: 1.
    std::function<float()> pixelScale;
    // The application's debug-display switch (emitter markers); empty: off.
    std::function<bool()> debugDisplay;

    static RenderServices& Get();
    // Back to the defaults above.
    static void Reset();

    // The hooks' answers, or the defaults for empty hooks.
    static PointI LogicalScreenSize();
    static StringT<char> Language();
    static float PixelScale();
    static bool DebugDisplay();
};

}
