#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/text/StringT.h"
#include "engine/ui/UILayoutAnimationManagerListener.h"

#include <map>
#include <memory>
#include <vector>

namespace Kest {

class UILayout;
class UILayoutAnimation;

// Plays the named animations of one layout. The layout loader registers the
// layout file's animations; Play or Start (re)starts one, and the layout's
// per-frame update advances every running one, wrapping looping ones and
// finishing the others once their time passes their length (shown at their
// end, listeners told). Destroying the manager stops everything silently.
class UILayoutAnimationManager {
public:
    struct StartRequest {
        StringT<char> name;
        // Where in the animation to begin, in seconds.
        float startTime { 0.0f };
        // Seconds to wait before starting; 0 or less starts now.
        float delay { 0.0f };
        bool loop { false };
        // Bound and shown at the start time, but its time does not run.
        bool stopped { false };
    };

    explicit UILayoutAnimationManager(UILayout* layout = nullptr);
    virtual ~UILayoutAnimationManager();
    UILayoutAnimationManager(const UILayoutAnimationManager&) = delete;
    UILayoutAnimationManager& operator=(const UILayoutAnimationManager&) = delete;

    // Takes ownership; a later animation of the same name replaces the
    // earlier one (stopping it when it runs).
    void AddAnimation(const StringT<char>& name, std::unique_ptr<UILayoutAnimation> animation);
    UILayoutAnimation* FindAnimation(const StringT<char>& name) const;
    int32_t GetAnimationCount() const { return static_cast<int32_t>(m_animations.size()); }

    // Starts or restarts the named animation now; a name the layout lacks
    // plays nothing.
    virtual void Play(const StringT<char>& name, bool loop = false);
    // With a delay the request waits; otherwise every running or waiting
    // animation of that name is dropped and it starts now.
    void Start(const StartRequest& request);
    // Now, from the beginning, once.
    void Start(const StringT<char>& name) { Start(StartRequest { name }); }
    // Drops every running and waiting animation, without telling anyone.
    void StopAll();
    // dt in seconds: waiting requests count down, running animations advance.
    virtual void Update(float dt);

    bool IsAnyRunning() const { return !m_running.empty(); }
    bool IsRunning(const StringT<char>& name) const;
    bool IsPending(const StringT<char>& name) const;
    // The animation's current time, or a negative value when it is not running.
    float GetTime(const StringT<char>& name) const;

    [[nodiscard]] TokenPtr<UILayoutAnimationManagerListener> AddListener(UILayoutAnimationManagerListener* listener)
    {
        return m_listeners.AddListener(listener);
    }

    UILayout* GetLayout() const { return m_layout; }

private:
    struct Running {
        StringT<char> name;
        UILayoutAnimation* animation { nullptr };
        float time { 0.0f };
        bool loop { false };
        bool stopped { false };
    };
    struct Pending {
        StartRequest request;
        float remaining { 0.0f };
    };

    void StartNow(const StartRequest& request);
    void Drop(const StringT<char>& name);

    UILayout* m_layout { nullptr };
    std::map<StringT<char>, std::unique_ptr<UILayoutAnimation>> m_animations;
    std::vector<Running> m_running;
    std::vector<Pending> m_pending;
    AutoListenerList<UILayoutAnimationManagerListener> m_listeners;
};

}
