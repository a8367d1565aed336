#include "engine/render/SpineAnimator.h"

#include "engine/render/SpineSkeleton.h"
#include "engine/resources/SpineRuntime.h"

namespace Kest {

namespace {

const SpineAsset::AnimationRecord& EmptyRecord()
{
    static const SpineAsset::AnimationRecord empty;
    return empty;
}

}

SpineAnimator::SpineAnimator()
{
    m_commands.reserve(4);
    m_applying.reserve(4);
}

SpineAnimator::~SpineAnimator()
{
    m_state.reset();
}

const SpineAsset* SpineAnimator::Asset() const
{
    return m_skeleton ? m_skeleton->GetAsset().get() : nullptr;
}

const SpineAsset::AnimationRecord* SpineAnimator::RecordOf(const StringT<char>& name) const
{
    const SpineAsset* asset = Asset();
    if (!asset)
        return nullptr;
    const int32_t index = asset->FindAnimation(name);
    return index < 0 ? nullptr : &asset->GetAnimation(index);
}

void SpineAnimator::SetSkeleton(SpineSkeleton* skeleton)
{
    m_skeleton = skeleton;
    m_state.reset();
    m_reported.clear();
    if (!skeleton || !skeleton->GetAsset() || !skeleton->GetAsset()->GetAnimationStateData())
        return;
    m_state = std::make_unique<Spine::AnimationState>(*skeleton->GetAsset()->GetAnimationStateData());
    m_state->rendererObject = this;
    m_state->listener = [this](Spine::AnimationState&, Spine::EventType type, Spine::TrackEntry& entry,
                               const Spine::Event* event) { OnStateEvent(type, entry, event); };
    m_commands.clear();
    m_requested = nullptr;
}

void SpineAnimator::PlayAnimation(const StringT<char>& name, bool loop)
{
    if (const SpineAsset::AnimationRecord* record = RecordOf(name))
        QueueAnimation(*record, loop);
}

void SpineAnimator::QueueAnimation(const SpineAsset::AnimationRecord& record, bool loop)
{
    m_commands.push_back({ CommandKind::Set, record.animation, loop, 0.0f });
    m_requested = &record;
    m_clock.SetElapsed(0.0f);
    m_lastElapsed = 0.0f;
}

void SpineAnimator::AddAnimation(const StringT<char>& name, bool loop, float delay)
{
    if (const SpineAsset::AnimationRecord* record = RecordOf(name))
        QueueAnimationRecord(*record, loop, delay);
}

void SpineAnimator::QueueAnimationRecord(const SpineAsset::AnimationRecord& record, bool loop, float delay)
{
    m_commands.push_back({ CommandKind::Add, record.animation, loop, delay });
}

void SpineAnimator::ClearTracks()
{
    m_commands.push_back({ CommandKind::Clear, nullptr, false, 0.0f });
    m_requested = nullptr;
}

void SpineAnimator::PlaySequence(const std::vector<StringT<char>>& names, bool loop)
{
    ClearTracks();
    for (size_t i = 0; i < names.size(); ++i) {
        if (const SpineAsset::AnimationRecord* record = RecordOf(names[i]))
            m_commands.push_back({ CommandKind::Add, record->animation, loop && i + 1 == names.size(), 0.0f });
    }
}

void SpineAnimator::SetSkin(const StringT<char>& name)
{
    const SpineAsset* asset = Asset();
    if (!asset)
        return;
    const int32_t index = asset->FindSkin(name);
    if (index >= 0)
        m_skeleton->SetSkin(asset->GetSkin(index).skin);
}

const SpineAsset::AnimationRecord& SpineAnimator::GetCurrentAnimation() const
{
    if (m_state && m_state->GetCurrent()) {
        const SpineAsset* asset = Asset();
        const int32_t index = asset ? asset->FindAnimation(m_state->GetCurrent()->animation->GetName().c_str()) : -1;
        if (index >= 0)
            return asset->GetAnimation(index);
    }
    return m_requested ? *m_requested : EmptyRecord();
}

bool SpineAnimator::IsPlaying() const
{
    if (!m_state || !m_state->GetCurrent())
        return false;
    const Spine::TrackEntry& entry = *m_state->GetCurrent();
    if (entry.loop || entry.animationEnd - entry.animationStart > entry.trackTime || entry.next)
        return true;
    return !m_commands.empty();
}

void SpineAnimator::SetTime(float seconds)
{
    m_clock.SetElapsed(seconds);
    m_lastElapsed = seconds;
}

void SpineAnimator::SetTimeScale(float scale)
{
    if (m_state)
        m_state->timeScale = scale;
}

void SpineAnimator::ApplyCommands()
{
    // Listeners told while these run may queue more; those follow at once.
    while (!m_commands.empty()) {
        m_applying.swap(m_commands);
        m_commands.clear();
        if (!m_state) {
            m_applying.clear();
            return;
        }
        for (const Command& command : m_applying) {
            switch (command.kind) {
            case CommandKind::Clear:
                m_state->ClearTracks();
                break;
            case CommandKind::Set:
                if (m_skeleton)
                    m_skeleton->ResetToSetupPose();
                m_state->SetAnimation(command.animation, command.loop);
                break;
            case CommandKind::Add:
                m_state->AddAnimation(command.animation, command.loop, command.delay);
                break;
            }
        }
        m_applying.clear();
        m_requested = nullptr;
    }
}

void SpineAnimator::Update()
{
    if (!m_skeleton || !m_state || !m_skeleton->GetRuntime())
        return;
    ApplyCommands();
    const float elapsed = m_clock.GetElapsed();
    m_state->Update(elapsed - m_lastElapsed);
    m_lastElapsed = elapsed;
    m_state->Apply(*m_skeleton->GetRuntime());
    if (!m_commands.empty()) {
        // Listeners told of completions and events asked for more: it takes
        // effect in this update, not a frame later.
        ApplyCommands();
        if (m_state)
            m_state->Apply(*m_skeleton->GetRuntime());
    }
    m_skeleton->UpdateWorldTransform();
}

void SpineAnimator::OnStateEvent(Spine::EventType type, Spine::TrackEntry& entry, const Spine::Event* event)
{
    const SpineAsset* asset = Asset();
    if (!asset || !entry.animation)
        return;
    const int32_t index = asset->FindAnimation(entry.animation->GetName().c_str());
    if (index < 0)
        return;
    const SpineAsset::AnimationRecord& record = asset->GetAnimation(index);
    switch (type) {
    case Spine::EventType::Start:
        m_listeners.Notify([&](SpineAnimatorListener& listener) { listener.OnAnimationStart(record); });
        break;
    case Spine::EventType::Interrupt:
        m_listeners.Notify([&](SpineAnimatorListener& listener) { listener.OnAnimationInterrupt(record); });
        break;
    case Spine::EventType::Complete:
        if (entry.loop || m_reported.count(&entry))
            break;
        m_listeners.Notify([&](SpineAnimatorListener& listener) { listener.OnAnimationComplete(record); });
        m_reported.insert(&entry);
        break;
    case Spine::EventType::Dispose:
        m_reported.erase(&entry);
        break;
    case Spine::EventType::Event:
        if (event && event->data) {
            SpineAnimationEvent keyed;
            keyed.name = event->data->name.c_str();
            keyed.intValue = event->intValue;
            keyed.floatValue = event->floatValue;
            keyed.stringValue = event->stringValue.c_str();
            m_listeners.Notify([&](SpineAnimatorListener& listener) { listener.OnAnimationEvent(record, keyed); });
        }
        break;
    case Spine::EventType::End:
        break;
    }
}

}
