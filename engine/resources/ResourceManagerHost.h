#pragma once

#include "engine/core/TaskCallable.h"

#include <cstdint>

namespace Kest {

class ResourceBase;

// What a resource manager asks of the program that owns it: the application
// implements it; a manager without a host runs its tasks inline, reads the
// system clock and never refuses a name.
class ResourceManagerHost {
public:
    virtual ~ResourceManagerHost() = default;

    // Once true, every Get answers null.
    virtual bool IsExitRequested() const = 0;
    // Told of every texture, animation or sound the manager created.
    virtual void OnResourceCreated(ResourceBase* resource) = 0;
    // The running time the collection pass measures its second with.
    virtual uint32_t GetElapsedMilliseconds() const = 0;
    // Runs the task at once when called on the main thread with allowInline;
    // otherwise queues it for the main thread.
    virtual void RunOnMainThread(TaskCallable task, bool allowInline) = 0;
};

}
