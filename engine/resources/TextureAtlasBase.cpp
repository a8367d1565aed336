#include "engine/resources/TextureAtlasBase.h"

#include "engine/resources/Texture.h"

#include <utility>

namespace Kest {

TextureAtlasBase::~TextureAtlasBase() = default;

void TextureAtlasBase::SetFrames(Array<AtlasFrame>& frames)
{
    std::swap(m_frames, frames);
    m_frameIndex.clear();
    for (int32_t i = 0; i < m_frames.Count(); ++i)
        if (!m_frames[i].name.IsEmpty())
            m_frameIndex[m_frames[i].name] = i;
}

int32_t TextureAtlasBase::FindFrameIndex(const StringT<char>& name) const
{
    const auto found = m_frameIndex.find(name);
    return found == m_frameIndex.end() ? -1 : found->second;
}

}
