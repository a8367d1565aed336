#include "engine/resources/TextureLoadingTask.h"

#include "engine/core/Trace.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureLoader.h"

namespace Kest {

TextureLoadingTask::TextureLoadingTask(const std::shared_ptr<Texture>& texture)
    : ResourceLoadingTask(texture)
    , m_texture(texture)
{
}

TextureLoadingTask::~TextureLoadingTask() = default;

bool TextureLoadingTask::ResolveFiles(std::vector<StringT<char>>& missingFiles)
{
    return ResolveTextureFiles(*m_texture, m_texture->GetImagePath(), m_texture->GetAlphaPath(), missingFiles);
}

bool TextureLoadingTask::Load(std::vector<ResourceRequest>&)
{
    StringT<char> error;
    if (!LoadCompositeImage(m_image, m_texture->GetImagePath(), m_texture->GetAlphaPath(), error)) {
        m_image.Reset();
        return LoadTextureImages(error);
    }
    if (IsTextureFormatSupported(m_image.GetFormat()))
        return true;
    ImageData converted = m_image.ConvertToSupported();
    if (!converted.HasPixels()) {
        m_texture->SetError("Failed converting image to the supported texture format.");
        return false;
    }
    converted.SetScale(m_image.GetScale());
    m_image = std::move(converted);
    Trace("%s: Converted image format to '%s'.\n", m_texture->GetName().c_str(),
          GetTextureFormatName(m_image.GetFormat()));
    return true;
}

// The files were no decodable images: they may hold GPU-compressed data.
bool TextureLoadingTask::LoadTextureImages(const StringT<char>& decodeError)
{
    const auto read = [this, &decodeError](TextureImage& image, const StringT<char>& path) {
        StringT<char> readerError;
        if (!image.Open(path, &readerError)) {
            // A reader's text says more than the decode failure, when one ran.
            m_texture->SetError(readerError.IsEmpty() ? decodeError : readerError);
            return false;
        }
        if (!IsTextureFormatSupported(image.format)) {
            m_texture->SetError("Unsupported texture format.");
            return false;
        }
        return true;
    };
    const StringT<char>& imagePath = m_texture->GetImagePath();
    const StringT<char>& alphaPath = m_texture->GetAlphaPath();
    if (!imagePath.IsEmpty() && !read(m_colorImage, imagePath))
        return false;
    if (!alphaPath.IsEmpty() && !read(m_alphaImage, alphaPath))
        return false;
    return true;
}

bool TextureLoadingTask::Finish(const std::vector<T3ResourcePtr>&)
{
    if (!m_image.HasPixels() && m_colorImage.IsEmpty() && m_alphaImage.IsEmpty()) {
        m_texture->SetError("Missing texture image.");
        return false;
    }
    if (m_image.HasPixels() && m_texture->CreateFromImage(m_image))
        return true;
    const bool uploaded = m_alphaImage.IsEmpty() ? m_texture->CreateFromTextureImage(m_colorImage)
                                                 : m_texture->CreateFromTextureImages(m_colorImage, m_alphaImage);
    if (uploaded)
        return true;
    m_texture->SetError("Failed uploading texture image to GPU.");
    return false;
}

}
