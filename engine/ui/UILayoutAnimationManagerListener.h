#pragma once

#include "engine/text/StringT.h"

namespace Kest {

class UILayout;

// Observer of a layout's animation manager; both events do nothing by default.
class UILayoutAnimationManagerListener {
public:
    virtual ~UILayoutAnimationManagerListener() = default;

    // After the animation was bound and shown at its start (a delayed start
    // once its delay has run out).
    virtual void OnLayoutAnimationStarted(UILayout* layout, const StringT<char>& name) {}
    // After a non-looping animation ran past its end and was shown at its end.
    virtual void OnAnimationFinished(UILayout* layout, const StringT<char>& name) {}
};

}
