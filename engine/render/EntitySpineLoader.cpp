#include "engine/render/EntitySpineLoader.h"

#include "engine/core/MainThread.h"
#include "engine/render/SpineAnimator.h"
#include "engine/render/SpineSkeleton.h"
#include "engine/resources/SpineAsset.h"
#include "engine/resources/T3ResourceManager.h"

#include <deque>
#include <mutex>

namespace Kest {

namespace {

std::function<void(std::function<void()>)>& Runner()
{
    static std::function<void(std::function<void()>)> runner;
    return runner;
}

void RunOnMainThread(std::function<void()> task)
{
    if (IsMainThread() || !Runner())
        task();
    else
        Runner()(std::move(task));
}

class NullEntitySpineLoader : public IEntitySpineResource {
public:
    void WhenReady(SpineSetupCallback) override {}
    bool Update() override { return false; }
    void Draw(Canvas&, float, float, uint32_t, bool) override {}
    bool IsLoaded() const override { return false; }
    bool IsActive() const override { return false; }
    std::shared_ptr<SpineAsset> GetAsset() const override { return nullptr; }
};

class EntitySpineLoaderImplementation : public IEntitySpineResource {
public:
    explicit EntitySpineLoaderImplementation(std::vector<StringT<char>> names)
        : m_pending(static_cast<int32_t>(names.size()))
    {
        std::weak_ptr<bool> alive = m_alive;
        RunOnMainThread([this, alive, names = std::move(names)] {
            if (alive.expired())
                return;
            for (const StringT<char>& name : names) {
                T3ResourcePtr resource = T3ResourceManager::Instance().GetResourceAsync(
                    SpineAsset::StaticMetainfo(), name,
                    [this, alive](const T3ResourcePtr& loaded) {
                        if (!alive.expired())
                            OnLoaded(loaded);
                    },
                    [this, alive](const Metainfo*, const StringT<char>&) {
                        if (!alive.expired())
                            --m_pending;
                    });
                if (resource) {
                    if (alive.expired())
                        return;
                    m_asset = std::dynamic_pointer_cast<SpineAsset>(resource);
                    break;
                }
            }
        });
    }

    ~EntitySpineLoaderImplementation() override
    {
        // Callbacks still held by the typed manager see this and do nothing.
        m_alive.reset();
        m_animator.SetSkeleton(nullptr);
    }

    void WhenReady(SpineSetupCallback callback) override
    {
        std::lock_guard lock(m_mutex);
        if (m_pending > 0 || m_skeleton)
            m_setups.push_back(std::move(callback));
    }

    bool Update() override
    {
        if (!m_skeleton)
            return false;
        RunSetups();
        m_animator.Update();
        return true;
    }

    void Draw(Canvas& canvas, float x, float y, uint32_t tint, bool onlyWhilePlaying) override
    {
        if (m_skeleton && !(onlyWhilePlaying && !m_animator.IsPlaying()))
            m_skeleton->Draw(canvas, x, y, tint);
    }

    bool IsLoaded() const override { return m_skeleton != nullptr; }
    bool IsActive() const override { return m_pending > 0 || m_skeleton; }
    std::shared_ptr<SpineAsset> GetAsset() const override { return m_asset; }

private:
    void OnLoaded(const T3ResourcePtr& resource)
    {
        auto asset = std::dynamic_pointer_cast<SpineAsset>(resource);
        if (!asset || asset->IsFailed()) {
            m_asset.reset();
            m_pending = 0;
            return;
        }
        if (!asset->IsLoaded())
            return;
        m_asset = asset;
        auto skeleton = std::make_unique<SpineSkeleton>(asset);
        m_animator.SetSkeleton(skeleton.get());
        m_skeleton = std::move(skeleton);
        m_pending = 0;
        RunSetups();
    }

    // The queue is taken out under the lock and run without it, so a set-up
    // may queue another (it then runs at the next update).
    void RunSetups()
    {
        std::deque<SpineSetupCallback> setups;
        {
            std::lock_guard lock(m_mutex);
            setups.swap(m_setups);
        }
        if (setups.empty())
            return;
        std::weak_ptr<bool> alive = m_alive;
        for (SpineSetupCallback& setup : setups) {
            if (alive.expired() || !m_skeleton)
                return;
            if (setup)
                setup(*m_asset, *m_skeleton, m_animator);
        }
    }

    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
    std::unique_ptr<SpineSkeleton> m_skeleton;
    std::shared_ptr<SpineAsset> m_asset;
    int32_t m_pending { 0 };
    SpineAnimator m_animator;
    std::deque<SpineSetupCallback> m_setups;
    std::mutex m_mutex;
};

}

namespace EntitySpineLoader {

EntitySpineResourcePtr Create(const std::vector<StringT<char>>& names)
{
    if (names.empty())
        return CreateNull();
    return std::make_unique<EntitySpineLoaderImplementation>(names);
}

EntitySpineResourcePtr Load(const StringT<char>& name)
{
    return std::make_unique<EntitySpineLoaderImplementation>(std::vector<StringT<char>> { name });
}

EntitySpineResourcePtr CreateNull()
{
    return std::make_unique<NullEntitySpineLoader>();
}

void SetMainThreadRunner(std::function<void(std::function<void()>)> runner)
{
    Runner() = std::move(runner);
}

void WhenReady(const EntitySpineResourcePtr& resource, const SpineSetupCallback& callback)
{
    if (resource && callback)
        resource->WhenReady(callback);
}

void WhenReady(const EntitySpineResourcePtr& resource, const std::vector<SpineSetupCallback>& callbacks)
{
    for (const SpineSetupCallback& callback : callbacks)
        WhenReady(resource, callback);
}

bool Update(const EntitySpineResourcePtr& resource)
{
    return resource && resource->Update();
}

bool IsLoaded(const EntitySpineResourcePtr& resource)
{
    return resource && resource->IsLoaded();
}

bool IsActive(const EntitySpineResourcePtr& resource)
{
    return resource && resource->IsActive();
}

void Draw(const EntitySpineResourcePtr& resource, Canvas& canvas, float x, float y, uint32_t tint,
          bool onlyWhilePlaying)
{
    if (resource)
        resource->Draw(canvas, x, y, tint, onlyWhilePlaying);
}

}

}
