#pragma once

#include "engine/text/StringT.h"

#include <memory>

namespace Kest {

class BinaryChunkReader;
class SkeletalAnimation;

// Reads an ANIM file (a header chunk, then chunks of tracks and events) into
// its animation.
class SkeletalAnimationReader {
public:
    explicit SkeletalAnimationReader(std::shared_ptr<SkeletalAnimation> animation);
    ~SkeletalAnimationReader();

    bool Read(const StringT<char>& fileName, StringT<char>& error);

private:
    bool ReadTracks(BinaryChunkReader& reader, StringT<char>& error);
    bool ReadEvents(BinaryChunkReader& reader, StringT<char>& error);

    std::shared_ptr<SkeletalAnimation> m_animation;
    uint16_t m_framesPerSecond { 0 };
    uint16_t m_trackCount { 0 };
};

}
