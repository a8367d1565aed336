#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/resources/SpineAsset.h"
#include "engine/text/StringT.h"
#include "engine/time/Timer.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace Kest {

class SpineSkeleton;

namespace Spine {
class AnimationState;
class Animation;
enum class EventType : int32_t;
struct Event;
struct TrackEntry;
}

// A keyed event of a Spine animation, as listeners get it.
struct SpineAnimationEvent {
    StringT<char> name;
    int32_t intValue { 0 };
    float floatValue { 0.0f };
    StringT<char> stringValue;
};

// Hears what a Spine animator plays; every notification does nothing unless
// overridden.
class SpineAnimatorListener {
public:
    virtual ~SpineAnimatorListener() = default;
    virtual void OnAnimationStart(const SpineAsset::AnimationRecord& animation) {}
    virtual void OnAnimationComplete(const SpineAsset::AnimationRecord& animation) {}
    virtual void OnAnimationInterrupt(const SpineAsset::AnimationRecord& animation) {}
    virtual void OnAnimationEvent(const SpineAsset::AnimationRecord& animation, const SpineAnimationEvent& event) {}
};

// Plays a skeleton's animations on track 0 by its own clock (the
// application's), through commands applied at the start of each update, so
// listeners may queue new ones while being told.
class SpineAnimator {
public:
    SpineAnimator();
    ~SpineAnimator();
    SpineAnimator(const SpineAnimator&) = delete;
    SpineAnimator& operator=(const SpineAnimator&) = delete;

    // A new animation state for the skeleton (none: idle); the queue empties.
    void SetSkeleton(SpineSkeleton* skeleton);

    void PlayAnimation(const StringT<char>& name, bool loop);
    void QueueAnimation(const SpineAsset::AnimationRecord& record, bool loop);
    void AddAnimation(const StringT<char>& name, bool loop, float delay);
    void QueueAnimationRecord(const SpineAsset::AnimationRecord& record, bool loop, float delay);
    void ClearTracks();
    void PlaySequence(const std::vector<StringT<char>>& names, bool loop);
    void SetSkin(const StringT<char>& name);
    const SpineAsset::AnimationRecord& GetCurrentAnimation() const;
    bool IsPlaying() const;
    void SetTime(float seconds);
    void SetTimeScale(float scale);
    void Update();

    [[nodiscard]] TokenPtr<SpineAnimatorListener> AddListener(SpineAnimatorListener* listener)
    {
        return m_listeners.AddListener(listener);
    }

    Spine::AnimationState* GetState() const { return m_state.get(); }
    int32_t GetQueuedCommandCount() const { return static_cast<int32_t>(m_commands.size()); }

private:
    enum class CommandKind : int32_t { Clear = 1, Set = 2, Add = 3 };
    struct Command {
        CommandKind kind { CommandKind::Clear };
        const Spine::Animation* animation { nullptr };
        bool loop { false };
        float delay { 0.0f };
    };

    const SpineAsset* Asset() const;
    const SpineAsset::AnimationRecord* RecordOf(const StringT<char>& name) const;
    void ApplyCommands();
    void OnStateEvent(Spine::EventType type, Spine::TrackEntry& entry, const Spine::Event* event);

    SpineSkeleton* m_skeleton { nullptr };
    std::vector<Command> m_commands;
    std::vector<Command> m_applying;
    const SpineAsset::AnimationRecord* m_requested { nullptr };
    Timer m_clock;
    float m_lastElapsed { 0.0f };
    AutoListenerList<SpineAnimatorListener> m_listeners;
    std::unordered_set<const Spine::TrackEntry*> m_reported;
    std::unique_ptr<Spine::AnimationState> m_state;
};

}
