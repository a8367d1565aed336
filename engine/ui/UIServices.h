#pragma once

#include "engine/text/StringT.h"

#include <functional>
#include <memory>

namespace Kest {

class BaseNamedObjectProxy;
class CanvasEffect;

// Process-wide switches and the few services of other areas that the layout
// widgets call. The game fills the hooks at start-up; each one left empty makes
// the matching step do nothing, so the widgets work headless and in tests.
struct UIServices {
    using EffectFactory = std::function<std::unique_ptr<CanvasEffect>()>;
    // (event kind, tag) announced to the current level screen.
    using TaggedEventSink = std::function<void(int kind, const StringT<char>& tag)>;
    // Registers a widget's proxy under its tag with the named-object manager.
    using NamedObjectRegistrar = std::function<void(BaseNamedObjectProxy* proxy, const StringT<char>& tag)>;

    // Widget frames and outlines; a debug action toggles it.
    bool widgetDebugDraw { false };
    bool hoverHighlight { true };
    // Chooses the "Mobile" variants of layouts.
    bool mobileDevice { false };
    // Builds the hover highlight effect; empty means no such effect exists.
    EffectFactory hoverHighlightFactory;
    TaggedEventSink taggedEventSink;
    NamedObjectRegistrar namedObjectRegistrar;

    static UIServices& Get();
    // Back to the defaults above (tests).
    static void Reset();
};

}
