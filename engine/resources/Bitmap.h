#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/resources/Material.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class BitmapReference;
class ImageData;
class SubTexture;
struct ImageInfo;

// The image resource of the resource manager: size, content scale and pixel
// format of one image, and its GPU side as a shared sub-texture obtained on
// first use and given up again when memory is reclaimed. Images (Kest::Image)
// reach it through its shared reference, which is emptied when the bitmap
// dies. Every bitmap has a process-unique id so work finished later (another
// thread, a queued task) can find out safely whether it still exists.
class Bitmap : public Material {
    KEST_METAINFO(Bitmap, Material)
public:
    Bitmap();
    // Empties the reference first: from then on every image of this bitmap is empty.
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Gives up the sub-texture (see ReleaseSubTexture).
    void Unload() override;

    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    // True for the four-byte and 16-bit formats that carry alpha.
    bool HasAlpha() const override;

    float GetScale() const { return m_scale; }
    PixelFormat GetFormat() const { return m_format; }
    void SetSize(int32_t width, int32_t height)
    {
        m_width = width;
        m_height = height;
    }
    void SetScale(float scale) { m_scale = scale; }
    void SetFormat(PixelFormat format) { m_format = format; }
    // Width, height, scale and format from a header probe.
    void SetInfo(const ImageInfo& info);

    // Set by the resource manager once the bitmap is complete; a bitmap
    // without it never gets a sub-texture.
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    // A page of an animation archive whose image stays in the archive until
    // the page is first drawn.
    bool IsArchivePage() const { return m_archivePage; }
    void SetArchivePage(bool archivePage) { m_archivePage = archivePage; }
    const StringT<char>& GetEntryName() const { return m_entryName; }
    void SetEntryName(const StringT<char>& entryName) { m_entryName = entryName; }
    bool OwnsSubTexture() const { return m_ownsSubTexture; }
    void SetOwnsSubTexture(bool owns) { m_ownsSubTexture = owns; }
    // A plain value animation packs may store on every page; nothing reads it here.
    int32_t GetUserValue() const { return m_userValue; }
    void SetUserValue(int32_t value) { m_userValue = value; }

    uint32_t GetId() const { return m_id; }
    const std::shared_ptr<BitmapReference>& GetReference() const { return m_reference; }

    // The sub-texture to draw, obtained on first use: from the animation
    // archive for archive pages, otherwise from the typed resource manager by
    // the bitmap's name (main thread). Null when not valid or not loadable.
    std::shared_ptr<SubTexture> GetSubTexture();
    // The sub-texture held now, without loading anything.
    const std::shared_ptr<SubTexture>& PeekSubTexture() const { return m_subTexture; }
    void SetSubTexture(std::shared_ptr<SubTexture> subTexture) { m_subTexture = std::move(subTexture); }
    // Uploads the pixels into a texture of its own and shows it through a new
    // sub-texture it owns. A failed upload still leaves that sub-texture (its
    // texture is Failed).
    void SetImage(const ImageData& image);
    // Drops the sub-texture when at most the bitmap and the typed manager's
    // cache hold it; one shared more widely (a widget holds it) stays.
    void ReleaseSubTexture();

    // Gives the sub-texture to the live bitmap with that id; when none has it
    // any more, the share is simply dropped.
    static void AttachSubTexture(uint32_t id, std::shared_ptr<SubTexture> subTexture);
    // Whether a bitmap with that id is alive now.
    static bool IsAlive(uint32_t id);

private:
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    float m_scale { 1.0f };
    PixelFormat m_format { PixelFormat::None };
    bool m_valid { false };
    bool m_archivePage { false };
    StringT<char> m_entryName;
    std::shared_ptr<SubTexture> m_subTexture;
    bool m_ownsSubTexture { false };
    int32_t m_userValue { 0 };
    uint32_t m_id { 0 };
    std::shared_ptr<BitmapReference> m_reference;
};

}
