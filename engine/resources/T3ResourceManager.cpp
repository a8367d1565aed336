#include "engine/resources/T3ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/PlatformUtils.h"
#include "engine/io/RootFileSystem.h"
#include "engine/resources/IResourceNameResolver.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/resources/SubTexture.h"
#include "engine/time/Stats.h"
#include "engine/core/MainThread.h"

#include <algorithm>

namespace Kest {

namespace {

const char* TypeName(const Metainfo* type)
{
    return type && type->name ? type->name : "";
}

// A loader must make a task for every resource it created; without one the
// load could never end and its callbacks would wait forever.
const char* const NoTaskError = "The resource loader made no loading task for the resource.";

void LogMissingLoader(const Metainfo* type)
{
    Log("[ResMgr]: error: Missing resource loader for resource type %s.\n", TypeName(type));
}

}

T3ResourceManager& T3ResourceManager::Instance()
{
    static T3ResourceManager manager;
    return manager;
}

T3ResourceManager::T3ResourceManager()
    : m_thread(*this)
{
    m_root = RootFileSystem::GetInstance();
    if (m_root)
        m_root->AddListener(this);
}

T3ResourceManager::~T3ResourceManager()
{
    // The thread's tasks call back into the members below: end it first.
    m_thread.Stop();
    if (m_root && RootFileSystem::GetInstance() == m_root)
        m_root->RemoveListener(this);
}

void T3ResourceManager::RegisterLoader(const Metainfo* type, std::unique_ptr<ResourceLoader> loader)
{
    if (!loader || !type)
        return;
    m_loaders[type] = std::move(loader);
}

void T3ResourceManager::AddNameResolver(std::unique_ptr<IResourceNameResolver> resolver)
{
    if (resolver)
        m_resolvers.push_back(std::move(resolver));
}

void T3ResourceManager::RemoveNameResolver(const IResourceNameResolver* resolver)
{
    auto it = std::find_if(m_resolvers.begin(), m_resolvers.end(),
                           [resolver](const auto& stored) { return stored.get() == resolver; });
    if (it != m_resolvers.end())
        m_resolvers.erase(it);
}

void T3ResourceManager::StartThread()
{
    if (!m_thread.IsRunning())
        m_thread.Start();
    m_threadStarted = m_thread.IsRunning();
}

// ---- finding and creating ----

T3ResourceManager::FoundResource T3ResourceManager::ResolveAndFindOrCreate(const Metainfo* type, const StringT<char>& name)
{
    for (const auto& resolver : m_resolvers) {
        StringT<char> alternative = resolver->Resolve(type, name);
        if (alternative.empty())
            continue;
        FoundResource found = FindOrCreate(type, alternative);
        if (found.resource)
            return found;
    }
    return FindOrCreate(type, name);
}

T3ResourceManager::FoundResource T3ResourceManager::FindOrCreate(const Metainfo* type, const StringT<char>& name)
{
    const ResourceKey key(type, name);
    if (T3ResourcePtr loaded = FindLoaded(key))
        return { loaded, nullptr };
    {
        std::lock_guard lock(m_mainLock);
        auto released = m_released.find(key);
        if (released != m_released.end()) {
            T3ResourcePtr resource = std::move(released->second);
            m_released.erase(released);
            m_used[key] = resource;
            if (resource)
                return { resource, nullptr };
        }
    }
    {
        std::lock_guard lock(m_missingLock);
        if (m_missing.count(key))
            return {};
    }
    ResourceLoader* loader = FindLoader(type, true);
    if (!loader)
        return {};
    // The loader's reason is for its own diagnostics; the name is simply missing.
    StringT<char> error;
    T3ResourcePtr resource = loader->CreateResource(type, name, error);
    if (!resource) {
        std::lock_guard lock(m_missingLock);
        m_missing.insert(key);
        return {};
    }
    {
        std::lock_guard lock(m_mainLock);
        m_used[key] = resource;
    }
    return { resource, loader };
}

T3ResourcePtr T3ResourceManager::FindLoaded(const ResourceKey& key)
{
    std::lock_guard lock(m_mainLock);
    auto used = m_used.find(key);
    if (used != m_used.end())
        return used->second;
    auto idle = m_idle.find(key);
    if (idle == m_idle.end())
        return nullptr;
    T3ResourcePtr resource = std::move(idle->second);
    m_idle.erase(idle);
    m_used[key] = resource;
    return resource;
}

ResourceLoader* T3ResourceManager::FindLoader(const Metainfo* type, bool logMissing)
{
    auto it = m_loaders.find(type);
    if (it != m_loaders.end())
        return it->second.get();
    if (logMissing)
        LogMissingLoader(type);
    return nullptr;
}

ResourceLoader* T3ResourceManager::FindLoaderFor(const T3ResourceBase& resource)
{
    for (const auto& [type, loader] : m_loaders)
        if (resource.IsKindOf(type))
            return loader.get();
    return nullptr;
}

bool T3ResourceManager::ForEachCandidateName(const Metainfo* type, const StringT<char>& name,
                                             const std::function<bool(const StringT<char>&)>& accept)
{
    for (const auto& resolver : m_resolvers) {
        StringT<char> alternative = resolver->Resolve(type, name);
        if (!alternative.empty() && accept(alternative))
            return true;
    }
    return accept(name);
}

// ---- getting ----

T3ResourcePtr T3ResourceManager::GetResource(const Metainfo* type, const StringT<char>& name)
{
    if (!IsMainThread() || name.empty())
        return nullptr;
    FoundResource found = ResolveAndFindOrCreate(type, name);
    if (!found.resource)
        return nullptr;
    const ResourceState state = found.resource->GetState();
    if (state == ResourceState::Loaded || state == ResourceState::Failed)
        return found.resource;
    ResourceLoader* loader = found.loader ? found.loader : FindLoader(type, true);
    if (!loader)
        return nullptr;
    LoadSynchronously(found.resource, loader);
    return found.resource;
}

T3ResourcePtr T3ResourceManager::GetResourceAsync(const Metainfo* type, const StringT<char>& name,
                                                  const ResourceLoadedCallback& onLoaded,
                                                  const ResourceFailedCallback& onFailed,
                                                  const ResourceWaitingCallback& onWaiting)
{
    if (!IsMainThread() || name.empty())
        return nullptr;
    FoundResource found = ResolveAndFindOrCreate(type, name);
    if (!found.resource) {
        if (onFailed)
            onFailed(type, name);
        return nullptr;
    }
    const ResourceState state = found.resource->GetState();
    if (state == ResourceState::Loaded || state == ResourceState::Failed) {
        if (onLoaded)
            onLoaded(found.resource);
        return found.resource;
    }
    ResourceLoader* loader = found.loader ? found.loader : FindLoader(type, true);
    if (!loader)
        return found.resource;
    StartAsyncLoad(found.resource, loader, onLoaded, onFailed, onWaiting);
    return found.resource;
}

// ---- loading ----

void T3ResourceManager::LoadSynchronously(const T3ResourcePtr& resource, ResourceLoader* loader)
{
    const ResourceState state = resource->GetState();
    if (state == ResourceState::Loaded || state == ResourceState::Failed)
        return;
    if (state == ResourceState::Loading) {
        auto pending = m_pendingLoads.find(resource);
        // A load parked for a download has no thread task to wait for; it ends
        // when the download does, so the caller gets the resource still Loading.
        if (pending != m_pendingLoads.end() && !pending->second.waitingForDownload)
            m_thread.FinishNow(pending->second.task);
        return;
    }
    // Asset data may make a resource depend on itself, directly or through
    // others: the inner request gets the resource as it is instead of
    // recursing without end.
    if (!m_synchronousLoads.insert(resource.get()).second)
        return;
    struct LoadMark {
        std::unordered_set<const T3ResourceBase*>& loads;
        const T3ResourceBase* resource;
        ~LoadMark() { loads.erase(resource); }
    } mark { m_synchronousLoads, resource.get() };

    std::unique_ptr<ResourceLoadingTask> task = loader->CreateLoadingTask(resource);
    if (!task) {
        resource->SetError(NoTaskError);
        FailLoad(resource);
        return;
    }
    std::vector<StringT<char>> missingFiles;
    if (!task->ResolveFiles(missingFiles) || resource->IsFailed()) {
        FailLoad(resource);
        return;
    }
    if (resource->IsLoaded()) {
        CompleteLoad(resource);
        return;
    }
    if (!missingFiles.empty()) {
        resource->SetErrorString("Failed loading resource synchronously. Required files are missing.");
        FailLoad(resource);
        return;
    }
    std::vector<ResourceRequest> requests;
    if (!task->Load(requests)) {
        FailLoad(resource);
        return;
    }
    std::vector<T3ResourcePtr> dependencies;
    dependencies.reserve(requests.size());
    for (const ResourceRequest& request : requests)
        dependencies.push_back(GetResource(request.type, request.name));
    if (task->Finish(dependencies))
        CompleteLoad(resource);
    else
        FailLoad(resource);
}

void T3ResourceManager::StartAsyncLoad(const T3ResourcePtr& resource, ResourceLoader* loader,
                                       const ResourceLoadedCallback& onLoaded, const ResourceFailedCallback& onFailed,
                                       const ResourceWaitingCallback& onWaiting)
{
    const ResourceState state = resource->GetState();
    if (state == ResourceState::Loaded || state == ResourceState::Failed) {
        if (onLoaded)
            onLoaded(resource);
        return;
    }
    auto [entry, inserted] = m_pendingLoads.try_emplace(resource);
    if (onLoaded || onFailed)
        entry->second.callbacks.push_back({ onLoaded, onFailed });
    if (!inserted) {
        if (onWaiting && entry->second.waitingForDownload)
            onWaiting(resource);
        return;
    }

    std::unique_ptr<ResourceLoadingTask> task = loader->CreateLoadingTask(resource);
    if (!task) {
        resource->SetError(NoTaskError);
        FailLoad(resource);
        return;
    }
    // Looked up again: the loader may have started other loads meanwhile.
    auto pending = m_pendingLoads.find(resource);
    if (pending != m_pendingLoads.end())
        pending->second.task = task.get();
    std::vector<StringT<char>> missingFiles;
    if (!task->ResolveFiles(missingFiles) || resource->IsFailed()) {
        FailLoad(resource);
        return;
    }
    if (resource->IsLoaded()) {
        CompleteLoad(resource);
        return;
    }
    resource->SetState(ResourceState::Loading);
    if (missingFiles.empty())
        m_thread.PushLoadingTask(std::move(task));
    else
        StartDownloadWait(resource, std::move(task), std::move(missingFiles), onWaiting);
}

void T3ResourceManager::StartDownloadWait(const T3ResourcePtr& resource, std::unique_ptr<ResourceLoadingTask> task,
                                          std::vector<StringT<char>> missingFiles,
                                          const ResourceWaitingCallback& onWaiting)
{
    const StringT<char>& first = missingFiles.front();
    RootFileSystem* root = RootFileSystem::GetInstance();
    FileSystem* fileSystem = root ? root->FindFileSystem(first) : nullptr;
    if (!fileSystem) {
        resource->SetErrorString(first + ": Resource files not found.");
        FailLoad(resource);
        return;
    }
    if (!fileSystem->Download()) {
        resource->SetErrorString(first + ": File system mount download failed.");
        FailLoad(resource);
        return;
    }
    auto pending = m_pendingLoads.find(resource);
    if (pending != m_pendingLoads.end())
        pending->second.waitingForDownload = true;
    m_downloadWaits[fileSystem].push_back({ std::move(task), std::move(missingFiles) });
    if (onWaiting)
        onWaiting(resource);
}

void T3ResourceManager::CheckDownloadWaits()
{
    for (auto it = m_downloadWaits.begin(); it != m_downloadWaits.end();) {
        FileSystem* fileSystem = it->first;
        // The download is over once the file system holds every file the
        // waiting tasks listed.
        const bool downloaded = std::all_of(it->second.begin(), it->second.end(), [fileSystem](const WaitingTask& waiting) {
            return std::all_of(waiting.missingFiles.begin(), waiting.missingFiles.end(), [fileSystem](const StringT<char>& file) {
                return fileSystem->GetFileStatus(file) == FileStatus::Present;
            });
        });
        if (!downloaded) {
            ++it;
            continue;
        }
        std::vector<WaitingTask> tasks = std::move(it->second);
        it = m_downloadWaits.erase(it);
        for (WaitingTask& waiting : tasks)
            m_thread.PushLoadingTask(std::move(waiting.task));
    }
}

void T3ResourceManager::OnFileSystemUnmounted(FileSystem* fileSystem)
{
    auto it = m_downloadWaits.find(fileSystem);
    if (it == m_downloadWaits.end())
        return;
    std::vector<WaitingTask> tasks = std::move(it->second);
    m_downloadWaits.erase(it);
    for (WaitingTask& waiting : tasks) {
        T3ResourcePtr resource = waiting.task->GetResource();
        if (resource) {
            resource->SetErrorString("File system containing resource files was unmounted.");
            FailLoad(resource);
        }
        waiting.task.reset();
    }
}

void T3ResourceManager::CompleteLoad(const T3ResourcePtr& resource)
{
    if (!resource)
        return;
    resource->SetState(ResourceState::Loaded);
    EndLoad(resource);
}

void T3ResourceManager::FailLoad(const T3ResourcePtr& resource)
{
    if (!resource)
        return;
    resource->SetState(ResourceState::Failed);
#ifndef NDEBUG
    Trace("[ResMgr]: error: %s: %s", resource->GetName().c_str(), resource->GetErrorString().c_str());
#endif
    EndLoad(resource);
}

void T3ResourceManager::EndLoad(const T3ResourcePtr& resource)
{
    auto pending = m_pendingLoads.find(resource);
    if (pending == m_pendingLoads.end())
        return;
    // The entry goes before the callbacks run: they may ask for the same
    // resource again and must see its load as over.
    std::vector<CallbackPair> callbacks = std::move(pending->second.callbacks);
    const T3ResourcePtr keepAlive = resource;
    m_pendingLoads.erase(pending);
    for (const CallbackPair& pair : callbacks)
        if (pair.onLoaded)
            pair.onLoaded(keepAlive);
}

// ---- dependency requests ----

void T3ResourceManager::QueueRequests(const std::vector<ResourceRequest>& requests, const ResourceLoadedCallback& onLoaded,
                                      const ResourceFailedCallback& onFailed, const ResourceWaitingCallback& onWaiting)
{
    if (requests.empty())
        return;
    std::lock_guard lock(m_requestLock);
    for (const ResourceRequest& request : requests)
        m_requestQueue.push_back({ request, onLoaded, onFailed, onWaiting });
}

void T3ResourceManager::Dispatch(QueuedRequest& queued)
{
    GetResourceAsync(queued.request.type, queued.request.name, queued.onLoaded, queued.onFailed, queued.onWaiting);
}

void T3ResourceManager::DispatchQueuedRequests()
{
    const int64_t t0 = GetMonotonicMs();
    for (;;) {
        // Taken out under the lock but dispatched outside it: a dispatch may end
        // a load whose callbacks wait for the resource thread, which may itself
        // be waiting for this lock to queue its requests.
        QueuedRequest queued;
        {
            std::lock_guard lock(m_requestLock);
            if (m_requestQueue.empty())
                return;
            queued = std::move(m_requestQueue.front());
            m_requestQueue.pop_front();
        }
        Dispatch(queued);
        if (GetMonotonicMs() - t0 > DispatchBudgetMs)
            return;
    }
}

void T3ResourceManager::LoadRequestNow(const ResourceRequest& request)
{
    std::optional<QueuedRequest> queued;
    {
        std::lock_guard lock(m_requestLock);
        auto it = std::find_if(m_requestQueue.begin(), m_requestQueue.end(),
                               [&](const QueuedRequest& q) { return q.request.IsSameAs(request); });
        if (it != m_requestQueue.end()) {
            queued = std::move(*it);
            m_requestQueue.erase(it);
        }
    }
    if (queued)
        Dispatch(*queued);
    GetResource(request.type, request.name);
}

// ---- frame update ----

void T3ResourceManager::Update()
{
    const int64_t start = GetMonotonicMs();
    int64_t counter = 0;
    if (!m_threadStarted && m_thread.GetQueuedCount() != 0)
        m_thread.RunLoadingTasks(MainThreadLoadingBudgetMs);
    DispatchQueuedRequests();
    // Each checkpoint adds the whole time since start, so later stages see the
    // earlier time more than once and give way sooner.
    counter += GetMonotonicMs() - start;
    CheckDownloadWaits();
    if (counter < FrameBudgetMs) {
        m_thread.ProcessEndingTasks(FrameBudgetMs - counter);
        counter += GetMonotonicMs() - start;
    }
    if (counter < FrameBudgetMs) {
        ScanForIdle();
        counter += GetMonotonicMs() - start;
        if (counter < FrameBudgetMs)
            ReleaseIdleFor(ReleaseBudgetMs);
    }
}

void T3ResourceManager::ScanForIdle()
{
    std::lock_guard lock(m_mainLock);
    Stats::GcRefsChecked.Set(0);
    const auto now = static_cast<uint32_t>(GetMonotonicMs());
    const uint32_t dt = std::min(now - m_lastScanTime, ScanCycleMs);
    if (dt == 0)
        return;
    if (m_used.empty()) {
        m_lastScanTime = now;
        return;
    }
    const auto size = static_cast<uint32_t>(m_used.size());
    m_scanRemainder += size * dt;
    const uint32_t n = std::min(m_scanRemainder / ScanCycleMs, size);
    // Nothing to examine yet: the same interval is counted again next time.
    if (n == 0)
        return;
    Stats::GcRefsChecked.Set(n);
    m_scanRemainder %= ScanCycleMs;
    m_lastScanTime = now;

    auto it = m_scanPosition ? m_used.lower_bound(*m_scanPosition) : m_used.begin();
    for (uint32_t i = 0; i < n && !m_used.empty(); ++i) {
        if (it == m_used.end())
            it = m_used.begin();
        // Held by this map alone: nobody uses it any more.
        if (it->second.use_count() == 1) {
            m_idle[it->first] = it->second;
            it = m_used.erase(it);
        } else {
            ++it;
        }
    }
    if (it == m_used.end())
        m_scanPosition.reset();
    else
        m_scanPosition = it->first;
}

void T3ResourceManager::ReleaseIdleFor(int64_t budgetMs)
{
    std::lock_guard lock(m_mainLock);
    const int64_t t0 = GetMonotonicMs();
    while (!m_idle.empty()) {
        auto it = m_idle.begin();
        it->second->Unload();
        m_released[it->first] = std::move(it->second);
        m_idle.erase(it);
        if (GetMonotonicMs() - t0 > budgetMs)
            return;
    }
}

// ---- housekeeping ----

void T3ResourceManager::ReleaseIdle()
{
    std::lock_guard lock(m_mainLock);
    m_scanPosition.reset();
    for (auto it = m_used.begin(); it != m_used.end();) {
        if (it->second.use_count() == 1) {
            m_idle[it->first] = std::move(it->second);
            it = m_used.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, resource] : m_idle) {
        resource->Unload();
        m_released[key] = std::move(resource);
    }
    m_idle.clear();
    std::lock_guard missingLock(m_missingLock);
    m_missing.clear();
}

void T3ResourceManager::UnloadSubTextures()
{
    UnloadSubTexturesKeeping(nullptr);
}

void T3ResourceManager::UnloadSubTexturesExcept(const ResourceKeySet& keep)
{
    UnloadSubTexturesKeeping(&keep);
}

void T3ResourceManager::UnloadSubTexturesKeeping(const ResourceKeySet* keep)
{
    std::lock_guard lock(m_mainLock);
    for (const auto& [key, resource] : m_used) {
        if (!resource || !resource->IsKindOf(SubTexture::StaticMetainfo()))
            continue;
        if (keep && keep->count(key))
            continue;
        // It stays in use as well; the released entry lets ReloadUnloadedResources
        // and a later request find the same object.
        m_released[key] = resource;
        resource->Unload();
    }
}

void T3ResourceManager::ReloadUnloadedResources()
{
    std::lock_guard lock(m_mainLock);
    // Synchronous loads may add dependencies to the map while we walk it; the
    // ordered map keeps our position valid.
    for (auto it = m_used.begin(); it != m_used.end(); ++it) {
        T3ResourcePtr resource = it->second;
        if (!resource || resource->GetState() != ResourceState::Unloaded)
            continue;
        ResourceLoader* loader = FindLoaderFor(*resource);
        if (!loader)
            continue;
#ifndef NDEBUG
        Trace("[ResMgr]: Reloading %s: %s", TypeName(resource->GetMetainfo()), resource->GetName().c_str());
#endif
        resource->Unload();
        LoadSynchronously(resource, loader);
    }
}

void T3ResourceManager::PurgeReleased()
{
    std::lock_guard lock(m_mainLock);
    m_released.clear();
}

void T3ResourceManager::ForgetAll()
{
    std::lock_guard lock(m_mainLock);
    ReleaseIdle();
    m_used.clear();
    m_idle.clear();
    m_released.clear();
    m_scanPosition.reset();
    m_pendingLoads.clear();
}

void T3ResourceManager::ClearMissingCache()
{
    std::lock_guard lock(m_missingLock);
    m_missing.clear();
}

void T3ResourceManager::Shutdown()
{
    m_thread.Stop();
    m_threadStarted = false;
    std::lock_guard lock(m_mainLock);
    m_used.clear();
    m_idle.clear();
    m_released.clear();
    m_scanPosition.reset();
    m_pendingLoads.clear();
    m_loaders.clear();
}

// ---- counts ----

int T3ResourceManager::GetUsedCount() const
{
    std::lock_guard lock(m_mainLock);
    return static_cast<int>(m_used.size());
}

int T3ResourceManager::GetIdleCount() const
{
    std::lock_guard lock(m_mainLock);
    return static_cast<int>(m_idle.size());
}

int T3ResourceManager::GetReleasedCount() const
{
    std::lock_guard lock(m_mainLock);
    return static_cast<int>(m_released.size());
}

int T3ResourceManager::GetMissingCount() const
{
    std::lock_guard lock(m_missingLock);
    return static_cast<int>(m_missing.size());
}

int T3ResourceManager::GetRequestQueueCount() const
{
    std::lock_guard lock(m_requestLock);
    return static_cast<int>(m_requestQueue.size());
}

}
