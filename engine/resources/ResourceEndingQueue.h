#pragma once

#include <memory>

namespace Kest {

class ResourceThreadEndingTask;

// Receives tasks whose heavy part has run.
class ResourceEndingQueue {
public:
    virtual ~ResourceEndingQueue() = default;
    virtual void PushEndingTask(std::shared_ptr<ResourceThreadEndingTask> task) = 0;
};

}
