#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class Texture;
struct AtlasFrame;

// What the engine draws when it draws an image (type name "SubTexture"): a
// rectangle of a texture, with the image's logical size and where its pixels
// sit inside that size (trimmed images keep their untrimmed size). It comes
// either from a frame of a registered atlas, sharing the page texture and
// complete at once, or from the image files of its name, loaded into a
// texture it owns. The typed resource manager unloads sub-textures as a whole
// when the application goes to the background.
//
// Sizes from atlas frames are in page pixels (the page texture carries the
// atlas scale); sizes from sprite definitions or image headers are logical
// units, pixels divided by the scale.
class SubTexture : public T3ResourceBase {
    KEST_METAINFO(SubTexture, T3ResourceBase)
public:
    SubTexture() = default;
    ~SubTexture() override;

    // A new empty sub-texture (Created, no texture, zero sizes).
    static std::shared_ptr<SubTexture> Create();
    // The sub-texture of that name from the typed resource manager, loading
    // asynchronously; it may still be loading. Main thread only.
    static std::shared_ptr<SubTexture> Get(const StringT<char>& name);

    // The object itself; the pixels are counted by the texture.
    int GetMemorySize() const override;
    // Only when Loaded or Failed: an owned texture is unloaded, the texture
    // dropped, Unloaded. Sizes, rectangles and paths stay for the next load.
    void Unload() override;

    // Unloads an owned texture it replaces. The page rectangle is taken only
    // for a texture that is present and not Failed.
    void SetTexture(const std::shared_ptr<Texture>& texture, const RectI& pageRect, bool owns);
    // Shows the frame: its page texture (not owned), page rectangle, full
    // size and the rectangle its pixels fill.
    void Assign(const AtlasFrame& frame);
    // Widens the content rectangle to the new size where the size is larger.
    void SetSize(float width, float height);
    // Grows the size where the rectangle reaches beyond it.
    void SetRect(float x, float y, float width, float height);
    void SetAtlasIndex(int32_t index) { m_atlasIndex = index; }
    void SetImagePath(const StringT<char>& path) { m_imagePath = path; }
    void SetAlphaPath(const StringT<char>& path) { m_alphaPath = path; }

    const StringT<char>& GetImagePath() const { return m_imagePath; }
    const StringT<char>& GetAlphaPath() const { return m_alphaPath; }
    int32_t GetAtlasIndex() const { return m_atlasIndex; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    bool OwnsTexture() const { return m_ownsTexture; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    const RectF& GetContentRect() const { return m_contentRect; }
    const RectI& GetPageRect() const { return m_pageRect; }

private:
    void ReleaseOwnedTexture();

    StringT<char> m_imagePath;
    StringT<char> m_alphaPath;
    int32_t m_atlasIndex { 0 };
    std::shared_ptr<Texture> m_texture;
    bool m_ownsTexture { false };
    // The logical untrimmed size.
    float m_width { 0.0f };
    float m_height { 0.0f };
    // The part of the size that the page rectangle fills.
    RectF m_contentRect;
    // Where the image lies on the texture, in texture pixels.
    RectI m_pageRect;
};

}
