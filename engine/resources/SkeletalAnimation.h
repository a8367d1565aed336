#pragma once

#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Kest {

// One key of a joint track.
struct SkeletalKey {
    float translation[3] { 0.0f, 0.0f, 0.0f };
    float rotation[4] { 0.0f, 0.0f, 0.0f, 1.0f }; // x, y, z, w
    float scale[3] { 1.0f, 1.0f, 1.0f };
};

// A named frame of an animation.
struct SkeletalEvent {
    StringT<char> name;
    int32_t frame { 0 };
};

// Keyframe tracks keyed by the hash of their joint's name, a frame rate and
// named events (type name "SkeletalAnimation").
class SkeletalAnimation : public T3ResourceBase {
    KEST_METAINFO(SkeletalAnimation, T3ResourceBase)
public:
    using TrackMap = std::unordered_map<uint32_t, std::vector<SkeletalKey>>;

    SkeletalAnimation() = default;
    ~SkeletalAnimation() override;

    // The synchronous typed load of that name, without a group.
    static std::shared_ptr<SkeletalAnimation> Get(const StringT<char>& name);

    int GetMemorySize() const override { return m_memorySize; }
    void Unload() override;

    void SetTracks(TrackMap tracks);
    void SetEvents(std::vector<SkeletalEvent> events);
    void SetFileName(const StringT<char>& name) { m_fileName = name; UpdateMemorySize(); }
    void SetFramesPerSecond(int32_t fps) { m_framesPerSecond = fps; }

    const TrackMap& GetTracks() const { return m_tracks; }
    const std::vector<SkeletalEvent>& GetEvents() const { return m_events; }
    int32_t GetFramesPerSecond() const { return m_framesPerSecond; }
    const StringT<char>& GetFileName() const { return m_fileName; }
    // Unique among all animations and changed with every new set of tracks,
    // so users may cache what they found in the tracks.
    uint64_t GetGeneration() const { return m_generation; }

    // Keys of the first track (every track of a file has the same count).
    int32_t GetFrameCount() const;
    // (frame count - 1) / frames per second.
    float GetDuration() const;

private:
    void UpdateMemorySize();

    static uint64_t NextGeneration();

    TrackMap m_tracks;
    uint64_t m_generation { NextGeneration() };
    std::vector<SkeletalEvent> m_events;
    int32_t m_framesPerSecond { 30 };
    StringT<char> m_fileName;
    int32_t m_memorySize { 0 };
};

}
