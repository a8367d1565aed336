#pragma once

#include "engine/io/FileSystem.h"
#include "engine/resources/ResourceCallbacks.h"
#include "engine/resources/ResourceKey.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/ResourceThread.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Kest {

class IResourceNameResolver;
class ResourceLoader;
class ResourceLoadingTask;
class RootFileSystem;

// The process-wide registry and loader of typed resources (textures,
// sub-textures, atlases, models, skeletal animations, fonts, Spine assets).
// A resource is identified by its type record and name; each type has one
// loader that creates it empty and makes the task that loads it, either on the
// caller's thread or with the heavy part on the resource thread and the end on
// the main thread in Update. Name resolvers offer alternative names first.
// Resources nobody else holds are found by an incremental scan and unloaded;
// the objects are kept so a later request reloads the same one.
//
// Threads: everything runs on the main thread except QueueRequests (the
// resource thread). Locks, taken in this order when nested: request lock,
// main lock (the three resource maps and the scan state), missing lock. The
// pending loads, download waits and loaders are main-thread only.
class T3ResourceManager : public FileSystemListener {
public:
    // The game's manager, made on first use. Registers with the root file
    // system when one exists.
    static T3ResourceManager& Instance();

    // Tests and tools may own a manager of their own.
    T3ResourceManager();
    ~T3ResourceManager() override;
    T3ResourceManager(const T3ResourceManager&) = delete;
    T3ResourceManager& operator=(const T3ResourceManager&) = delete;

    // Stores the loader for the type, replacing an earlier one. A loader
    // without a type is destroyed; a missing loader changes nothing.
    void RegisterLoader(const Metainfo* type, std::unique_ptr<ResourceLoader> loader);
    void AddNameResolver(std::unique_ptr<IResourceNameResolver> resolver);
    // Removes and destroys the resolver; an unknown address changes nothing.
    void RemoveNameResolver(const IResourceNameResolver* resolver);

    // Starts the resource thread unless it runs. Until then (and after
    // Shutdown) Update runs queued loading tasks on the main thread.
    void StartThread();
    bool IsThreadStarted() const { return m_threadStarted; }

    // Main thread only (empty elsewhere, and for an empty name). Loads at once
    // unless the resource is Loaded or Failed; the caller reads the state.
    T3ResourcePtr GetResource(const Metainfo* type, const StringT<char>& name);
    // Main thread only. Starts an asynchronous load; the callbacks run on the
    // main thread. onFailed only when no resource can be created.
    T3ResourcePtr GetResourceAsync(const Metainfo* type, const StringT<char>& name,
                                   const ResourceLoadedCallback& onLoaded = {},
                                   const ResourceFailedCallback& onFailed = {},
                                   const ResourceWaitingCallback& onWaiting = {});
    // Calls accept with each resolver's alternative name, then with the name
    // itself; true at the first accepted alternative, else accept's answer for
    // the name. Lets loading tasks find files under resolved names.
    bool ForEachCandidateName(const Metainfo* type, const StringT<char>& name,
                              const std::function<bool(const StringT<char>&)>& accept);

    // Resource thread: queues dependency requests, each with its own copies of
    // the callbacks; Update dispatches them in order.
    void QueueRequests(const std::vector<ResourceRequest>& requests, const ResourceLoadedCallback& onLoaded,
                       const ResourceFailedCallback& onFailed, const ResourceWaitingCallback& onWaiting);
    // For a load that must end now: dispatches the request if it is still
    // queued (so it is dispatched exactly once), then loads it synchronously.
    void LoadRequestNow(const ResourceRequest& request);
    // End a load: set the state and run every waiting onLoaded in request order.
    void CompleteLoad(const T3ResourcePtr& resource);
    void FailLoad(const T3ResourcePtr& resource);

    // Once per frame on the main thread, within a nominal 50 ms.
    void Update();

    // Housekeeping, main thread.
    void ReloadUnloadedResources();
    void UnloadSubTextures();
    void UnloadSubTexturesExcept(const ResourceKeySet& keep);
    void ReleaseIdle();
    void PurgeReleased();
    void ForgetAll();
    void ClearMissingCache();
    void Shutdown();

    // The incremental scan and the release of what it found; Update runs them.
    void ScanForIdle();
    void ReleaseIdleFor(int64_t budgetMs);

    void OnFileSystemUnmounted(FileSystem* fileSystem) override;

    ResourceThread& GetThread() { return m_thread; }

    // Counts, for tests and statistics.
    int GetUsedCount() const;
    int GetIdleCount() const;
    int GetReleasedCount() const;
    int GetMissingCount() const;
    int GetRequestQueueCount() const;
    int GetPendingLoadCount() const { return static_cast<int>(m_pendingLoads.size()); }
    int GetDownloadWaitCount() const { return static_cast<int>(m_downloadWaits.size()); }

    // Budgets of Update, in milliseconds.
    static constexpr int64_t FrameBudgetMs = 50;
    static constexpr int64_t DispatchBudgetMs = 10;
    static constexpr int64_t MainThreadLoadingBudgetMs = 20;
    static constexpr int64_t ReleaseBudgetMs = 5;
    // Every used resource is examined about once per cycle.
    static constexpr uint32_t ScanCycleMs = 10000;

private:
    struct FoundResource {
        T3ResourcePtr resource;
        ResourceLoader* loader { nullptr };
    };
    struct QueuedRequest {
        ResourceRequest request;
        ResourceLoadedCallback onLoaded;
        ResourceFailedCallback onFailed;
        ResourceWaitingCallback onWaiting;
    };
    struct CallbackPair {
        ResourceLoadedCallback onLoaded;
        ResourceFailedCallback onFailed;
    };
    struct PendingLoad {
        const ResourceLoadingTask* task { nullptr };
        std::vector<CallbackPair> callbacks;
        bool waitingForDownload { false };
    };
    struct WaitingTask {
        std::unique_ptr<ResourceLoadingTask> task;
        std::vector<StringT<char>> missingFiles;
    };
    using ResourceMap = std::map<ResourceKey, T3ResourcePtr>;

    FoundResource ResolveAndFindOrCreate(const Metainfo* type, const StringT<char>& name);
    FoundResource FindOrCreate(const Metainfo* type, const StringT<char>& name);
    T3ResourcePtr FindLoaded(const ResourceKey& key);
    ResourceLoader* FindLoader(const Metainfo* type, bool logMissing);
    ResourceLoader* FindLoaderFor(const T3ResourceBase& resource);
    void LoadSynchronously(const T3ResourcePtr& resource, ResourceLoader* loader);
    void StartAsyncLoad(const T3ResourcePtr& resource, ResourceLoader* loader, const ResourceLoadedCallback& onLoaded,
                        const ResourceFailedCallback& onFailed, const ResourceWaitingCallback& onWaiting);
    void StartDownloadWait(const T3ResourcePtr& resource, std::unique_ptr<ResourceLoadingTask> task,
                           std::vector<StringT<char>> missingFiles, const ResourceWaitingCallback& onWaiting);
    void EndLoad(const T3ResourcePtr& resource);
    void Dispatch(QueuedRequest& queued);
    void DispatchQueuedRequests();
    void CheckDownloadWaits();
    void UnloadSubTexturesKeeping(const ResourceKeySet* keep);

    ResourceThread m_thread;
    bool m_threadStarted { false };

    mutable std::recursive_mutex m_mainLock;
    ResourceMap m_used;
    ResourceMap m_idle;
    ResourceMap m_released;
    // The key the scan continues at (the first key not below it); none = the start.
    std::optional<ResourceKey> m_scanPosition;
    uint32_t m_lastScanTime { 0 };
    uint32_t m_scanRemainder { 0 };

    mutable std::recursive_mutex m_missingLock;
    ResourceKeySet m_missing;

    mutable std::recursive_mutex m_requestLock;
    std::deque<QueuedRequest> m_requestQueue;

    std::unordered_map<FileSystem*, std::vector<WaitingTask>> m_downloadWaits;
    // The key keeps the resource alive while it loads.
    std::unordered_map<T3ResourcePtr, PendingLoad> m_pendingLoads;
    // Resources whose synchronous load is under way on the main thread.
    std::unordered_set<const T3ResourceBase*> m_synchronousLoads;
    std::map<const Metainfo*, std::unique_ptr<ResourceLoader>> m_loaders;
    std::vector<std::unique_ptr<IResourceNameResolver>> m_resolvers;

    // The root this manager listens to, so it can leave it again.
    RootFileSystem* m_root { nullptr };
};

}
