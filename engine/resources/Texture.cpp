#include "engine/resources/Texture.h"

#include "engine/graphics/ImageData.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureDescription.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/graphics/TextureImage.h"
#include "engine/resources/TextureLoader.h"
#include "engine/text/Format.h"

namespace Kest {

namespace {

// GL takes only these; readers that leave the alignment cleared (DDS) get
// the GL default.
int32_t ValidAlignment(int32_t alignment)
{
    return alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8 ? alignment : 4;
}

}

Texture::Texture(const StringT<char>& name)
{
    SetName(name);
}

Texture::Texture(std::shared_ptr<Texture2D> color, std::shared_ptr<Texture2D> alpha)
    : m_color(std::move(color))
    , m_alpha(std::move(alpha))
{
    const Texture2D* sized = m_color ? m_color.get() : m_alpha.get();
    if (sized) {
        m_width = sized->GetWidth();
        m_height = sized->GetHeight();
    }
    SetState(ResourceState::Loaded);
}

Texture::~Texture() = default;

int Texture::GetMemorySize() const
{
    return (m_color ? m_color->GetMemorySize() : 0) + (m_alpha ? m_alpha->GetMemorySize() : 0);
}

void Texture::Unload()
{
    m_color.reset();
    m_alpha.reset();
    SetState(ResourceState::Unloaded);
}

bool Texture::SetSize(int32_t width, int32_t height)
{
    const auto powerOfTwo = [](int32_t value) { return value >= 1 && (value & (value - 1)) == 0; };
    if (!powerOfTwo(width) || !powerOfTwo(height)) {
        SetError("Invalid image size: Only power of two supported.");
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

std::shared_ptr<Texture2D> Texture::CreateGpuTexture(const ImageData& image, PixelFormat format, RectI* content)
{
    if (!image.HasPixels()) {
        SetError("Null image.");
        return nullptr;
    }
    RenderDevice* device = RenderDevice::GetInstance();
    if (!device || !device->IsTextureFormatSupported(format)) {
        SetError(StringFormat("Unsupported texture format: %s", GetTextureFormatName(format)));
        return nullptr;
    }
    TextureDescription description;
    description.format = format;
    description.width = NextPowerOfTwo(image.GetWidth());
    description.height = NextPowerOfTwo(image.GetHeight());
    description.name = GetName();
    std::shared_ptr<Texture2D> texture = device->CreateTexture2D(description, nullptr);
    if (!texture) {
        SetError("Failed creating Texture2D.");
        return nullptr;
    }
    const int32_t alignment = GetUploadRowAlignment(format, image.GetWidth());
    const bool exact = image.GetWidth() == description.width && image.GetHeight() == description.height;
    const bool uploaded = exact
        ? texture->SetLevelData(0, image.GetByteSize(), image.GetPixels(), alignment, nullptr)
        : texture->UpdateRegion(0, 0, 0, image.GetWidth(), image.GetHeight(), image.GetPixels(), alignment, nullptr);
    if (!uploaded) {
        SetError("Failed uploading GPU data.");
        return nullptr;
    }
    if (content)
        *content = { 0, 0, image.GetWidth(), image.GetHeight() };
    return texture;
}

std::shared_ptr<Texture2D> Texture::CreateGpuTextureFromTextureImage(const TextureImage& image, RectI* content)
{
    if (image.IsEmpty()) {
        SetError("Null image.");
        return nullptr;
    }
    if (image.kind != TextureKind::TwoDimensional) {
        SetError("Invalid texture type: Only 2D textures supported.");
        return nullptr;
    }
    RenderDevice* device = RenderDevice::GetInstance();
    if (!device || !device->IsTextureFormatSupported(image.format)) {
        SetError("Unsupported texture format.");
        return nullptr;
    }
    if (image.GetLevelCount() == 0) {
        SetError("Missing mipmap level images.");
        return nullptr;
    }
    TextureDescription description;
    description.format = image.format;
    description.width = NextPowerOfTwo(image.width);
    description.height = NextPowerOfTwo(image.height);
    description.name = GetName();
    const TextureLevel& first = image.GetLevel(0);
    const bool firstExact = first.width == description.width && first.height == description.height;
    description.mipmaps = image.GetLevelCount() >= 2 && firstExact;
    std::shared_ptr<Texture2D> texture = device->CreateTexture2D(description, nullptr);
    if (!texture) {
        SetError("Failed creating Texture2D.");
        return nullptr;
    }
    const int32_t alignment = ValidAlignment(image.rowAlignment);
    if (description.mipmaps) {
        for (int32_t index = 0; index < image.GetLevelCount(); ++index) {
            const TextureLevel& level = image.GetLevel(index);
            if (!level.data) {
                SetError("Source texture image is missing mip level.");
                return nullptr;
            }
            if (!texture->SetLevelData(index, level.byteSize, level.data.get(), alignment, nullptr)) {
                SetError("Failed uploading GPU data.");
                return nullptr;
            }
        }
    } else {
        const bool uploaded = firstExact
            ? texture->SetLevelData(0, first.byteSize, first.data.get(), alignment, nullptr)
            : texture->UpdateRegion(0, 0, 0, first.width, first.height, first.data.get(), alignment, nullptr);
        if (!uploaded) {
            SetError("Failed uploading GPU data.");
            return nullptr;
        }
    }
    if (content)
        *content = { 0, 0, image.width, image.height };
    return texture;
}

bool Texture::CreateFromImage(const ImageData& image)
{
    Unload();
    const PixelFormat format = GetUncompressedFormat(image.GetFormat());
    if (IsTextureFormatSupported(format)) {
        m_color = CreateGpuTexture(image, format, &m_contentRect);
    } else {
        // The device may take the same layout in the other channel order.
        const ImageData converted = image.ConvertTo(GetPixelFormatTwin(image.GetFormat()));
        if (!converted.HasPixels()) {
            SetError("Unsupported image format.");
            return false;
        }
        m_color = CreateGpuTexture(converted, converted.GetFormat(), &m_contentRect);
    }
    if (!m_color)
        return false;
    m_width = m_color->GetWidth();
    m_height = m_color->GetHeight();
    SetState(ResourceState::Loaded);
    return true;
}

bool Texture::CreateFromTextureImage(const TextureImage& image)
{
    Unload();
    m_color = CreateGpuTextureFromTextureImage(image, &m_contentRect);
    if (!m_color)
        return false;
    m_width = m_color->GetWidth();
    m_height = m_color->GetHeight();
    SetState(ResourceState::Loaded);
    return true;
}

bool Texture::CreateFromTextureImages(const TextureImage& color, const TextureImage& alpha)
{
    Unload();
    if (color.IsEmpty() && alpha.IsEmpty())
        return false;
    if (!color.IsEmpty()) {
        m_color = CreateGpuTextureFromTextureImage(color, &m_contentRect);
        if (!m_color)
            return false;
    }
    if (!alpha.IsEmpty()) {
        m_alpha = CreateGpuTextureFromTextureImage(alpha, nullptr);
        if (!m_alpha)
            return false;
    }
    const Texture2D* sized = m_color ? m_color.get() : m_alpha.get();
    m_width = sized->GetWidth();
    m_height = sized->GetHeight();
    SetState(ResourceState::Loaded);
    return true;
}

void Texture::SetColorTexture(std::shared_ptr<Texture2D> texture)
{
    m_color = std::move(texture);
}

void Texture::SetAlphaTexture(std::shared_ptr<Texture2D> texture)
{
    m_alpha = std::move(texture);
}

TexturePtr LoadTexture(const StringT<char>& name)
{
    T3ResourcePtr resource = T3ResourceManager::Instance().GetResource(Texture::StaticMetainfo(), name);
    if (!resource || !resource->IsKindOf(Texture::StaticMetainfo()))
        return nullptr;
    return std::static_pointer_cast<Texture>(resource);
}

bool IsTextureFormatSupported(PixelFormat format)
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device && device->IsTextureFormatSupported(format);
}

const char* GetTextureFormatName(PixelFormat format)
{
    return GetPixelFormatName(format);
}

int32_t GetUploadRowAlignment(PixelFormat format, int32_t width)
{
    const int32_t bytesPerPixel = GetBytesPerPixel(format);
    if (bytesPerPixel <= 0)
        return 4;
    const int64_t rowBytes = static_cast<int64_t>(width) * bytesPerPixel;
    switch (rowBytes % 4) {
    case 0:
        return 4;
    case 2:
        return 2;
    default:
        return 1;
    }
}

}
