#include "engine/resources/SkeletalAnimationReader.h"

#include "engine/io/RootFileSystem.h"
#include "engine/io/Stream.h"
#include "engine/resources/BinaryChunkReader.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/text/NameHash.h"

#include <vector>

namespace Kest {

namespace {

const char* const kTruncated = "Animation file ends before its counts.";
constexpr int64_t KeyBytes = 40;

}

SkeletalAnimationReader::SkeletalAnimationReader(std::shared_ptr<SkeletalAnimation> animation)
    : m_animation(std::move(animation))
{
}

SkeletalAnimationReader::~SkeletalAnimationReader() = default;

bool SkeletalAnimationReader::Read(const StringT<char>& fileName, StringT<char>& error)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    std::unique_ptr<Stream> stream = root ? root->OpenFile(fileName) : nullptr;
    if (!stream) {
        error = "Failed opening model file.";
        return false;
    }
    BinaryChunkReader reader(*stream);
    uint32_t id = 1;
    if (!reader.ReadU32(id) || id != 0) {
        error = "Wrong file format. 'ANM' expected.";
        return false;
    }
    uint32_t unused = 0;
    if (!reader.ReadU16(m_framesPerSecond) || !reader.ReadU16(m_trackCount) || !reader.ReadU32(unused)) {
        error = kTruncated;
        return false;
    }
    m_animation->SetFramesPerSecond(m_framesPerSecond);
    for (;;) {
        uint32_t chunk = 0;
        if (!reader.ReadU32(chunk))
            return true;
        bool ok = false;
        if (chunk == 1)
            ok = ReadTracks(reader, error);
        else if (chunk == 2)
            ok = ReadEvents(reader, error);
        else
            error = "Unknown .mdl file chunk.";
        if (!ok)
            return false;
    }
}

bool SkeletalAnimationReader::ReadTracks(BinaryChunkReader& reader, StringT<char>& error)
{
    SkeletalAnimation::TrackMap tracks;
    for (uint16_t t = 0; t < m_trackCount; ++t) {
        StringT<char> name;
        int32_t keyCount = 0;
        if (!reader.ReadString(name) || !reader.ReadI32(keyCount)
            || (keyCount > 0 && !reader.Holds(keyCount, KeyBytes))) {
            error = kTruncated;
            return false;
        }
        std::vector<SkeletalKey> keys(keyCount > 0 ? static_cast<size_t>(keyCount) : 0);
        for (SkeletalKey& key : keys) {
            reader.ReadFloats(key.scale, 3);
            reader.ReadFloats(key.rotation, 4);
            reader.ReadFloats(key.translation, 3);
        }
        tracks[HashName(name.c_str(), static_cast<size_t>(name.size()))] = std::move(keys);
    }
    m_animation->SetTracks(std::move(tracks));
    return true;
}

bool SkeletalAnimationReader::ReadEvents(BinaryChunkReader& reader, StringT<char>& error)
{
    uint16_t count = 0;
    // An event is at least its name's length and its frame.
    if (!reader.ReadU16(count) || !reader.Holds(count, 4)) {
        error = kTruncated;
        return false;
    }
    std::vector<SkeletalEvent> events(count);
    for (SkeletalEvent& event : events) {
        uint16_t frame = 0;
        if (!reader.ReadString(event.name) || !reader.ReadU16(frame)) {
            error = kTruncated;
            return false;
        }
        event.frame = frame;
    }
    events.push_back({ "Start", 0 });
    m_animation->SetEvents(std::move(events));
    return true;
}

}
