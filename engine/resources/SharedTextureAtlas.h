#pragma once

#include "engine/resources/TextureAtlasAsset.h"
#include "engine/resources/TextureAtlasBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Texture;

// A set of page textures and the named frames cut out of them, described by
// the atlas name + ".json". The description is read when the resource is
// created; the pages are ordinary textures requested as dependencies, and a
// finished atlas gives every frame a share of its page. Callers reach the
// frames through the atlas frame registry, not through the atlas itself.
class SharedTextureAtlas : public TextureAtlasAsset, public TextureAtlasBase {
    KEST_METAINFO(SharedTextureAtlas, TextureAtlasAsset)
public:
    SharedTextureAtlas() = default;
    ~SharedTextureAtlas() override;

    // Gives the texture the atlas scale and appends it as the next page.
    void AddPage(const std::shared_ptr<Texture>& page);
    // Hands every frame the texture of its page, in frame order; false at the
    // first frame whose page is missing (earlier frames keep their pages).
    bool BindPages();

    // Nothing while Loading; otherwise every frame drops its texture and the
    // pages go, while frames and page count stay for the next load.
    void Unload() override;

    const std::vector<std::shared_ptr<Texture>>& GetPages() const { return m_pages; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    int32_t GetPageCount() const { return m_pageCount; }
    void SetPageCount(int32_t count) { m_pageCount = count; }

private:
    std::vector<std::shared_ptr<Texture>> m_pages;
    // The content scale of the mount the description came from.
    float m_scale { 1.0f };
    int32_t m_pageCount { 0 };
};

}
