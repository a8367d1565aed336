#include "engine/resources/Bitmap.h"

#include "engine/graphics/ImageData.h"
#include "engine/resources/Animation.h"
#include "engine/resources/BitmapReference.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"

#include <mutex>
#include <unordered_map>

namespace Kest {

namespace {

// Live bitmaps by id. Work that finishes later reaches its bitmap only
// through this map, so a bitmap deleted meanwhile is simply not found.
struct BitmapRegistry {
    std::mutex mutex;
    uint32_t nextId { 0 };
    std::unordered_map<uint32_t, Bitmap*> live;
};

BitmapRegistry& Registry()
{
    static BitmapRegistry* registry = new BitmapRegistry(); // outlives static bitmaps
    return *registry;
}

// The bitmap and the typed manager's cache; a third holder is someone drawing it.
constexpr long MaxReleasableHolders = 2;

}

Bitmap::Bitmap()
    : m_reference(std::make_shared<BitmapReference>(this))
{
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    m_id = registry.nextId++;
    registry.live[m_id] = this;
}

Bitmap::~Bitmap()
{
    // Waits for a draw that locked the reference, then turns every image empty.
    m_reference->Clear();
    if (m_ownsSubTexture && m_subTexture && m_subTexture.use_count() <= MaxReleasableHolders) {
        m_subTexture->Unload();
        m_subTexture.reset();
    }
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.live.erase(m_id);
}

void Bitmap::Unload()
{
    ReleaseSubTexture();
}

bool Bitmap::HasAlpha() const
{
    const int32_t code = static_cast<int32_t>(m_format);
    return code >= 1 && code <= 6;
}

void Bitmap::SetInfo(const ImageInfo& info)
{
    m_width = info.width;
    m_height = info.height;
    m_scale = info.scale;
    m_format = info.format;
}

std::shared_ptr<SubTexture> Bitmap::GetSubTexture()
{
    if (!m_valid)
        return nullptr;
    if (m_subTexture && m_subTexture->GetState() != ResourceState::Unloaded)
        return m_subTexture;
    if (m_archivePage && !m_entryName.IsEmpty() && !m_subTexture) {
        const StringT<char> archive = Animation::ArchivePathOf(GetName());
        if (!Animation::LoadPackedImage(archive, m_entryName, this))
            Animation::LoadPackedTextureImage(archive, m_entryName, this);
    } else {
        // A sub-texture whose load failed is kept all the same: asking again
        // every frame would only fail again.
        m_subTexture = std::static_pointer_cast<SubTexture>(
            T3ResourceManager::Instance().GetResource(SubTexture::StaticMetainfo(), GetName()));
    }
    return m_subTexture;
}

void Bitmap::SetImage(const ImageData& image)
{
    auto texture = std::make_shared<Texture>(GetName());
    texture->CreateFromImage(image);
    std::shared_ptr<SubTexture> subTexture = SubTexture::Create();
    m_subTexture = subTexture;
    subTexture->SetTexture(texture, texture->GetContentRect(), true);
    m_ownsSubTexture = true;
}

void Bitmap::ReleaseSubTexture()
{
    if (!m_subTexture || m_subTexture.use_count() > MaxReleasableHolders)
        return;
    m_subTexture->Unload();
    m_subTexture.reset();
}

void Bitmap::AttachSubTexture(uint32_t id, std::shared_ptr<SubTexture> subTexture)
{
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.live.find(id);
    if (found != registry.live.end())
        found->second->m_subTexture = std::move(subTexture);
}

bool Bitmap::IsAlive(uint32_t id)
{
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.live.count(id) != 0;
}

}
