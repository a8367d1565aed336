#include "engine/resources/SubTexture.h"

#include "engine/resources/AtlasFrame.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"

namespace Kest {

SubTexture::~SubTexture() = default;

std::shared_ptr<SubTexture> SubTexture::Create()
{
    return std::make_shared<SubTexture>();
}

std::shared_ptr<SubTexture> SubTexture::Get(const StringT<char>& name)
{
    T3ResourcePtr resource = T3ResourceManager::Instance().GetResourceAsync(StaticMetainfo(), name);
    if (!resource || !resource->IsKindOf(StaticMetainfo()))
        return nullptr;
    return std::static_pointer_cast<SubTexture>(resource);
}

int SubTexture::GetMemorySize() const
{
    return static_cast<int>(sizeof(SubTexture));
}

void SubTexture::ReleaseOwnedTexture()
{
    if (m_ownsTexture && m_texture)
        m_texture->Unload();
}

void SubTexture::Unload()
{
    const ResourceState state = GetState();
    if (state != ResourceState::Loaded && state != ResourceState::Failed)
        return;
    ReleaseOwnedTexture();
    m_texture.reset();
    m_ownsTexture = false;
    SetState(ResourceState::Unloaded);
}

void SubTexture::SetTexture(const std::shared_ptr<Texture>& texture, const RectI& pageRect, bool owns)
{
    ReleaseOwnedTexture();
    m_texture = texture;
    m_ownsTexture = owns;
    if (m_texture && !m_texture->IsFailed())
        m_pageRect = pageRect;
}

void SubTexture::Assign(const AtlasFrame& frame)
{
    SetTexture(frame.texture, { frame.x, frame.y, frame.w, frame.h }, false);
    SetSize(frame.fullWidth, frame.fullHeight);
    SetRect(frame.offsetX, frame.offsetY, frame.width, frame.height);
}

void SubTexture::SetSize(float width, float height)
{
    m_width = width;
    m_height = height;
    if (width > m_contentRect.x + m_contentRect.width)
        m_contentRect.width = width - m_contentRect.x;
    if (height > m_contentRect.y + m_contentRect.height)
        m_contentRect.height = height - m_contentRect.y;
}

void SubTexture::SetRect(float x, float y, float width, float height)
{
    m_contentRect = { x, y, width, height };
    if (m_width < x + width)
        m_width = x + width;
    if (m_height < y + height)
        m_height = y + height;
}

}
