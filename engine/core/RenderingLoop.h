#pragma once

#include "engine/core/Object.h"
#include "engine/core/Token.h"

namespace Kest {

// The platform's frame driver as the engine sees it: once per frame it ticks
// the application and draws it, telling its listeners around both halves.
class RenderingLoop : public Object {
    KEST_METAINFO(RenderingLoop, Object)
public:
    // Frame notifications, in the order a frame sends them; every hook is
    // empty by default.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnBeforeUpdate() {}
        virtual void OnAfterUpdate() {}
        virtual void OnUpdateDone() {}
        // The frame's drawing begins: per-frame memory is taken back here.
        virtual void OnBeforeDraw() {}
        virtual void OnAfterDraw() {}
        // The frame's drawing has ended.
        virtual void OnDrawDone() {}
        // The loop ends: the application asked to exit or the loop was stopped.
        virtual void OnLoopExit() {}
    };

    ~RenderingLoop() override = default;

    // Subscribes a frame listener; destroying the token ends the subscription,
    // whichever of the two goes first. A null listener gives a null token.
    [[nodiscard]] virtual TokenPtr<Listener> AddListener(Listener* listener) = 0;
};

}
