#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Kest {

class BitmapReference;
class Font;
class Image;
class Texture;

// The set of what a widget subtree draws, filled by Widget::CollectResources:
// the bitmaps its images draw from and the glyph page textures of its fonts
// (skeleton data will add the textures it draws with). Each resource is held
// once, in the order first added. A screen keeps what it draws loaded by
// collecting once and touching the set before the collection passes.
//
// Bitmaps are held through their shared references, so a bitmap deleted
// meanwhile is skipped instead of dangling; font textures are held shared.
class ResourceCollector {
public:
    ResourceCollector();
    ~ResourceCollector();
    ResourceCollector(const ResourceCollector&) = delete;
    ResourceCollector& operator=(const ResourceCollector&) = delete;

    // The bitmap the image draws from; an empty image adds nothing. True when
    // it was not in the set yet.
    bool Add(const Image& image);
    // The page textures of the font's family: every layer of every style,
    // since text widgets draw a font's text in other styles of its family.
    // Layers whose page is not bound add nothing, nor does null. The number
    // newly added.
    int Add(const Font* font);
    bool Add(const std::shared_ptr<Texture>& texture);

    bool Contains(const Image& image) const;
    bool Contains(const std::shared_ptr<Texture>& texture) const;
    // Bitmaps and textures together.
    size_t Count() const { return m_bitmaps.size() + m_textures.size(); }
    bool IsEmpty() const { return Count() == 0; }
    const std::vector<std::shared_ptr<BitmapReference>>& GetBitmaps() const { return m_bitmaps; }
    const std::vector<std::shared_ptr<Texture>>& GetTextures() const { return m_textures; }
    void Clear();

    // Marks every live bitmap as used in the current collection epoch, so the
    // resource manager's next collection pass keeps its data. Main thread.
    void TouchAll() const;

private:
    std::vector<std::shared_ptr<BitmapReference>> m_bitmaps;
    std::unordered_set<const BitmapReference*> m_bitmapSet;
    std::vector<std::shared_ptr<Texture>> m_textures;
    std::unordered_set<const Texture*> m_textureSet;
};

}
