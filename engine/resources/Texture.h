#pragma once

#include "engine/core/Geometry.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class ImageData;
class Texture2D;
struct TextureImage;

// The texture resource of the typed resource manager: the named, possibly
// unloaded holder of one colour texture and an optional alpha-mask texture on
// the render device. Its size is always a power of two; the content rectangle
// is the part the source image fills. Render techniques bind what is present.
//
// The loader sets paths, size and scale when it creates the texture; the GPU
// textures are made and released on the main thread, where the device lives.
// Every failure is recorded with SetError, which makes the texture Failed.
class Texture : public T3ResourceBase {
    KEST_METAINFO(Texture, T3ResourceBase)
public:
    Texture() = default;
    explicit Texture(const StringT<char>& name);
    // A Loaded texture made of device textures (the alpha texture may be null).
    Texture(std::shared_ptr<Texture2D> color, std::shared_ptr<Texture2D> alpha);
    ~Texture() override;

    // Bytes of the present GPU textures.
    int GetMemorySize() const override;
    // Releases the colour and then the alpha texture; Unloaded.
    void Unload() override;

    void SetImagePath(const StringT<char>& path) { m_imagePath = path; }
    void SetAlphaPath(const StringT<char>& path) { m_alphaPath = path; }
    void SetScale(float scale) { m_scale = scale; }
    // Both sides must be powers of two of at least 1; otherwise the error is
    // recorded and the size stays.
    bool SetSize(int32_t width, int32_t height);

    // Each of these first unloads, then uploads and sets the size from the
    // colour texture (or the alpha texture when there is no colour).
    bool CreateFromImage(const ImageData& image);
    bool CreateFromTextureImage(const TextureImage& image);
    // Either may be empty, not both (that fails without a text).
    bool CreateFromTextureImages(const TextureImage& color, const TextureImage& alpha);

    // One GPU texture of power-of-two size holding the image at its top left;
    // the content rectangle, when given, receives the part it fills.
    std::shared_ptr<Texture2D> CreateGpuTexture(const ImageData& image, PixelFormat format, RectI* content);
    // The same from a GPU-format image; every level is uploaded when there are
    // several and the largest is exactly the texture size.
    std::shared_ptr<Texture2D> CreateGpuTextureFromTextureImage(const TextureImage& image, RectI* content);

    const StringT<char>& GetImagePath() const { return m_imagePath; }
    const StringT<char>& GetAlphaPath() const { return m_alphaPath; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    float GetScale() const { return m_scale; }
    const RectI& GetContentRect() const { return m_contentRect; }

    Texture2D* GetColorTexture() const { return m_color.get(); }
    Texture2D* GetAlphaTexture() const { return m_alpha.get(); }
    const std::shared_ptr<Texture2D>& GetColorTextureRef() const { return m_color; }
    const std::shared_ptr<Texture2D>& GetAlphaTextureRef() const { return m_alpha; }
    void SetColorTexture(std::shared_ptr<Texture2D> texture);
    void SetAlphaTexture(std::shared_ptr<Texture2D> texture);

private:
    StringT<char> m_imagePath;
    StringT<char> m_alphaPath;
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    float m_scale { 1.0f };
    RectI m_contentRect;
    std::shared_ptr<Texture2D> m_color;
    std::shared_ptr<Texture2D> m_alpha;
};

using TexturePtr = std::shared_ptr<Texture>;

// The texture of that name from the typed resource manager, loaded at once
// (main thread only); empty when it cannot be had.
TexturePtr LoadTexture(const StringT<char>& name);
// Whether the current render device takes textures of the format; false
// without a device.
bool IsTextureFormatSupported(PixelFormat format);
// The format's name, "no_format" for any value outside the table.
const char* GetTextureFormatName(PixelFormat format);
// The byte alignment of the rows of an image of that format and width when
// uploaded: the largest of 4, 2 and 1 that divides the row length.
int32_t GetUploadRowAlignment(PixelFormat format, int32_t width);

}
