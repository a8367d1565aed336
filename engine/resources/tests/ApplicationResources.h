#pragma once

#include "engine/core/ForegroundLoop.h"
#include "engine/core/MainThread.h"
#include "engine/io/AppFiles.h"
#include "engine/io/Stream.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceManagerHost.h"

#include <memory>
#include <vector>

namespace Kest::Testing {

// Stands in for the application a resource manager serves: an exit flag, a
// running time the test sets, a record of created resources and a main-thread
// queue that runs only when the test says so.
class TestResourceHost : public ResourceManagerHost {
public:
    bool IsExitRequested() const override { return exitRequested; }
    void OnResourceCreated(ResourceBase* resource) override { created.push_back(resource); }
    uint32_t GetElapsedMilliseconds() const override { return elapsedMilliseconds; }
    void RunOnMainThread(TaskCallable task, bool allowInline) override
    {
        if (allowInline && IsMainThread()) {
            task();
            return;
        }
        loop.Post(std::move(task));
    }

    bool exitRequested { false };
    uint32_t elapsedMilliseconds { 0 };
    std::vector<ResourceBase*> created;
    ForegroundLoop loop;
};

// The calling thread as main thread, and a resource manager with its host
// made the current one and opening the application's files, as the
// application does with its own while it lives.
class ApplicationResources {
public:
    ApplicationResources()
    {
        SetMainThread();
        manager = std::make_unique<ResourceManager>(&host);
        ResourceManager::SetCurrent(manager.get());
        SetAppFileOpener([files = manager.get()](const StringT<char>& path) { return files->OpenFile(path); });
    }
    ~ApplicationResources()
    {
        ClearAppFileOpener();
        manager.reset();
    }
    ApplicationResources(const ApplicationResources&) = delete;
    ApplicationResources& operator=(const ApplicationResources&) = delete;

    TestResourceHost host;
    std::unique_ptr<ResourceManager> manager;
};

}
