#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class AnimationDrawer;
class CreatureAnimationProvider;

// A named frame an animated figure passed.
struct CreatureAnimationEvent {
    StringT<char> name;
    int32_t frame { 0 };
};

class AnimationEventsListener {
public:
    virtual ~AnimationEventsListener() = default;
    virtual void OnAnimationEvent(CreatureAnimationProvider& provider, const CreatureAnimationEvent& event) {}
};

// Animates one figure by animation name: its owner requests a name, updates
// it every frame and draws through the drawer it hands back.
class CreatureAnimationProvider : public Object {
    KEST_METAINFO(CreatureAnimationProvider, Object)
public:
    explicit CreatureAnimationProvider(const StringT<char>& name) : m_name(name) {}
    ~CreatureAnimationProvider() override = default;

    virtual StringT<char> GetEntityName() const = 0;
    virtual void Update(float currentTime, float previousTime) = 0;
    virtual bool HasAnimation(const StringT<char>& name) const = 0;
    virtual float GetAnimationDuration(const StringT<char>& name) const = 0;
    virtual bool IsLooping() const = 0;
    virtual int32_t GetCurrentFrame() const = 0;
    virtual void FireEventsAt(const StringT<char>& name, float time) = 0;
    virtual void SetAttachedObjectsTime(float seconds) = 0;
    // Sets up the requested animation; null while that cannot be done yet.
    virtual AnimationDrawer* ApplyRequestedAnimation() = 0;

    // The change is applied by the next update that can.
    void RequestAnimation(const StringT<char>& name)
    {
        m_requested = name;
        m_pending = true;
    }
    // While a change is pending: applies it; true once a drawer came back.
    bool ApplyPendingAnimation();

    [[nodiscard]] TokenPtr<AnimationEventsListener> AddListener(AnimationEventsListener* listener)
    {
        return m_listeners.AddListener(listener);
    }

    const StringT<char>& GetName() const { return m_name; }
    const StringT<char>& GetRequestedAnimation() const { return m_requested; }
    bool IsChangePending() const { return m_pending; }
    AnimationDrawer* GetDrawer() const { return m_drawer; }
    void SetSpeed(float speed) { m_speed = speed; }
    void SetLoop(bool loop) { m_loop = loop; }

protected:
    StringT<char> m_name;
    StringT<char> m_requested;
    float m_speed { 1.0f };
    bool m_loop { true };
    bool m_pending { false };
    AnimationDrawer* m_drawer { nullptr };
    AutoListenerList<AnimationEventsListener> m_listeners;
};

}
