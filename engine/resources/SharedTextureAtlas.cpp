#include "engine/resources/SharedTextureAtlas.h"

#include "engine/resources/Texture.h"

namespace Kest {

SharedTextureAtlas::~SharedTextureAtlas() = default;

void SharedTextureAtlas::AddPage(const std::shared_ptr<Texture>& page)
{
    if (page)
        page->SetScale(m_scale);
    m_pages.push_back(page);
}

bool SharedTextureAtlas::BindPages()
{
    Array<AtlasFrame>& frames = GetFrames();
    for (int32_t i = 0; i < frames.Count(); ++i) {
        AtlasFrame& frame = frames[i];
        if (frame.page < 0 || frame.page >= static_cast<int32_t>(m_pages.size()))
            return false;
        frame.texture = m_pages[static_cast<size_t>(frame.page)];
    }
    return true;
}

void SharedTextureAtlas::Unload()
{
    // The loading task binds the pages when it finishes; dropping them under
    // it would leave frames without textures.
    if (GetState() == ResourceState::Loading)
        return;
    Array<AtlasFrame>& frames = GetFrames();
    for (int32_t i = 0; i < frames.Count(); ++i)
        frames[i].texture.reset();
    m_pages.clear();
    SetState(ResourceState::Unloaded);
}

}
