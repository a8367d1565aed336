#include "engine/resources/SkeletalAnimation.h"

#include "engine/resources/Model.h"
#include "engine/resources/T3ResourceManager.h"

#include <atomic>

namespace Kest {

SkeletalAnimation::~SkeletalAnimation() = default;

uint64_t SkeletalAnimation::NextGeneration()
{
    static std::atomic<uint64_t> counter { 0 };
    return ++counter;
}

std::shared_ptr<SkeletalAnimation> SkeletalAnimation::Get(const StringT<char>& name)
{
    return std::dynamic_pointer_cast<SkeletalAnimation>(
        T3ResourceManager::Instance().GetResource(StaticMetainfo(), name));
}

void SkeletalAnimation::Unload()
{
    m_tracks.clear();
    m_generation = NextGeneration();
    m_events.clear();
    m_events.shrink_to_fit();
    UpdateMemorySize();
    SetState(ResourceState::Unloaded);
}

void SkeletalAnimation::SetTracks(TrackMap tracks)
{
    m_tracks = std::move(tracks);
    m_generation = NextGeneration();
    UpdateMemorySize();
}

void SkeletalAnimation::SetEvents(std::vector<SkeletalEvent> events)
{
    m_events = std::move(events);
    UpdateMemorySize();
}

int32_t SkeletalAnimation::GetFrameCount() const
{
    return m_tracks.empty() ? 0 : static_cast<int32_t>(m_tracks.begin()->second.size());
}

float SkeletalAnimation::GetDuration() const
{
    return static_cast<float>(GetFrameCount() - 1) / static_cast<float>(m_framesPerSecond);
}

void SkeletalAnimation::UpdateMemorySize()
{
    int32_t size = 148 + StringHeapBytes(m_fileName) + 40 * static_cast<int32_t>(m_tracks.size());
    size += 28 * static_cast<int32_t>(m_events.capacity());
    for (const SkeletalEvent& event : m_events)
        size += StringHeapBytes(event.name);
    m_memorySize = size;
}

}
