#pragma once

namespace Kest {

class ResourceLoadingTask;

// A loaded task waiting in the ending queue to be finished on the main thread.
class ResourceThreadEndingTask {
public:
    virtual ~ResourceThreadEndingTask() = default;

    virtual bool IsFor(const ResourceLoadingTask* task) const = 0;
    // Some dependency it asked for has not answered yet.
    virtual bool HasPendingDependencies() const = 0;
    // Loads the outstanding dependencies at once, for a load that cannot wait.
    virtual void RequestDependenciesNow() = 0;
    // Main thread: completes or fails the resource's load.
    virtual void Finish() = 0;
};

}
