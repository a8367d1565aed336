#pragma once

#include "engine/core/TaskCallable.h"

namespace Kest {

// A queue of callables that some thread runs in posting order: the main-thread
// queue (ForegroundLoop) or a worker's (BackgroundLoop).
class RunLoop {
public:
    virtual ~RunLoop() = default;

    // Queues the callable, leaving the argument empty; an empty callable is dropped.
    virtual void Post(TaskCallable&& task) = 0;

    // Destroys every queued callable without running it.
    virtual void DiscardPending() = 0;

    // The name some callers use for DiscardPending.
    void Clear() { DiscardPending(); }
};

}
