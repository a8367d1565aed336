#pragma once

#include "engine/core/Array.h"
#include "engine/resources/AtlasFrame.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <unordered_map>

namespace Kest {

// The frame table every atlas resource carries, with an index of the frames
// by name.
class TextureAtlasBase {
public:
    static constexpr int32_t FrameGrowStep = 32;

    TextureAtlasBase() = default;
    virtual ~TextureAtlasBase();
    TextureAtlasBase(const TextureAtlasBase&) = delete;
    TextureAtlasBase& operator=(const TextureAtlasBase&) = delete;

    // Takes the table over and hands the previous one back in its place, then
    // indexes the new frames by name: frames without a name are not indexed,
    // and of two frames with one name the later is found.
    void SetFrames(Array<AtlasFrame>& frames);
    // Index of the frame with that name, or -1.
    int32_t FindFrameIndex(const StringT<char>& name) const;

    int32_t GetFrameCount() const { return m_frames.Count(); }
    // No range check: callers stay below GetFrameCount.
    AtlasFrame& GetFrame(int32_t index) { return m_frames[index]; }
    const AtlasFrame& GetFrame(int32_t index) const { return m_frames[index]; }

protected:
    Array<AtlasFrame>& GetFrames() { return m_frames; }

private:
    Array<AtlasFrame> m_frames { FrameGrowStep };
    std::unordered_map<StringT<char>, int32_t> m_frameIndex;
};

}
