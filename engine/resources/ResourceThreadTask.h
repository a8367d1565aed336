#pragma once

namespace Kest {

// A unit of work for the resource thread's loading queue.
class ResourceThreadTask {
public:
    virtual ~ResourceThreadTask() = default;
    virtual void Run() = 0;
};

}
