#pragma once

#include "engine/text/StringT.h"

#include <functional>
#include <memory>

namespace Kest {

class BaseNamedObjectProxy;
class CanvasEffect;
class ScreenTextInput;
class Sound;
class UIAnimationsManager;
class Widget;

// Process-wide switches and the few services of other areas that the layout
// widgets call. The game fills the hooks at start-up; each one left empty makes
// the matching step do nothing, so the widgets work headless and in tests.
struct UIServices {
    // The pointer's look: the default one, or the one over enabled buttons.
    enum class Cursor { Default, Button };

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

    std::function<void(Cursor cursor)> setCursor;
    // Plays an interface sound (a click) through the application's sound
    // player; a null sound plays nothing.
    std::function<void(Sound* sound)> playSound;
    // The game's screen-layer widget of an index, null when that layer is not
    // set. Empty while there is no game: tooltips are neither shown nor hidden.
    std::function<Widget*(int index)> screenLayer;
    // The game's keyframed UI animations; empty or null leaves layout
    // animations unbound.
    std::function<const UIAnimationsManager*()> animations;
    // The application's on-screen text input for the text edits; empty or
    // null sends them to the soft keyboard below.
    std::function<ScreenTextInput*()> screenTextInput;
    // The system's soft keyboard, for text fields without a text input of
    // their own; numeric picks the layout of the next keyboard shown.
    std::function<void()> showSoftKeyboard;
    std::function<void()> hideSoftKeyboard;
    std::function<void(bool numeric)> setSoftKeyboardNumeric;

    static UIServices& Get();
    // Back to the defaults above (tests).
    static void Reset();
};

}
