#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kest {

class Canvas;
class SpineAnimator;
class SpineAsset;
class SpineSkeleton;

// Set-up of a freshly built skeleton: choose a skin, start an animation,
// subscribe listeners.
using SpineSetupCallback = std::function<void(SpineAsset&, SpineSkeleton&, SpineAnimator&)>;

// One animated Spine skeleton for an entity, a building or a widget, while
// its asset loads in the background. Set-up callbacks queued meanwhile run
// once the skeleton exists.
class IEntitySpineResource {
public:
    virtual ~IEntitySpineResource() = default;

    virtual void WhenReady(SpineSetupCallback callback) = 0;
    // False without a skeleton; otherwise runs queued set-ups and animates.
    virtual bool Update() = 0;
    virtual void Draw(Canvas& canvas, float x, float y, uint32_t tint, bool onlyWhilePlaying) = 0;
    virtual bool IsLoaded() const = 0;
    // Still loading, or loaded.
    virtual bool IsActive() const = 0;
    virtual std::shared_ptr<SpineAsset> GetAsset() const = 0;
};

using EntitySpineResourcePtr = std::unique_ptr<IEntitySpineResource>;

namespace EntitySpineLoader {

// Tries the names in order; no names give the null resource, which does nothing.
EntitySpineResourcePtr Create(const std::vector<StringT<char>>& names);
EntitySpineResourcePtr Load(const StringT<char>& name);
EntitySpineResourcePtr CreateNull();

// Runs work on the main thread: at once when called there. The application
// installs the hand-over for calls from other threads; without one, the work
// runs on the calling thread.
void SetMainThreadRunner(std::function<void(std::function<void()>)> runner);

// What owners call on their pointer; an empty pointer or callback does nothing.
void WhenReady(const EntitySpineResourcePtr& resource, const SpineSetupCallback& callback);
void WhenReady(const EntitySpineResourcePtr& resource, const std::vector<SpineSetupCallback>& callbacks);
bool Update(const EntitySpineResourcePtr& resource);
bool IsLoaded(const EntitySpineResourcePtr& resource);
bool IsActive(const EntitySpineResourcePtr& resource);
void Draw(const EntitySpineResourcePtr& resource, Canvas& canvas, float x, float y, uint32_t tint,
          bool onlyWhilePlaying);

}

}
