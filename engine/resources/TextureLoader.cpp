#include "engine/resources/TextureLoader.h"

#include "engine/graphics/ImageData.h"
#include "engine/io/RootFileSystem.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureDef.h"
#include "engine/graphics/TextureImage.h"
#include "engine/resources/TextureLoadingTask.h"

namespace Kest {

namespace {

bool FileExists(RootFileSystem& root, const StringT<char>& path)
{
    return root.Exists(path);
}

bool ResolveOne(T3ResourceBase& resource, RootFileSystem* root, const StringT<char>& path, const char* failure,
                std::vector<StringT<char>>& missingFiles)
{
    if (path.IsEmpty())
        return true;
    switch (root ? root->GetFileStatus(path) : FileStatus::Missing) {
    case FileStatus::Present:
        return true;
    case FileStatus::NeedsDownload:
        missingFiles.push_back(path);
        return true;
    case FileStatus::Missing:
        break;
    }
    resource.SetError(failure);
    return false;
}

}

TextureLoader::~TextureLoader() = default;

bool TextureLoader::ResolveImageFiles(const StringT<char>& name, StringT<char>& imagePath, StringT<char>& alphaPath)
{
    imagePath.Clear();
    alphaPath.Clear();
    RootFileSystem* root = RootFileSystem::GetInstance();
    if (!root)
        return false;

    for (const char* extension : { ".png", ".jpg", ".webp", ".tga" }) {
        const StringT<char> candidate = name + extension;
        if (FileExists(*root, candidate)) {
            imagePath = candidate;
            return true;
        }
    }

    const StringT<char> colorJpeg = name + "^.jpg";
    const StringT<char> alphaPng = name + "_.png";
    const bool hasColor = FileExists(*root, colorJpeg);
    const bool hasAlpha = FileExists(*root, alphaPng);
    if (hasColor || hasAlpha) {
        if (hasColor)
            imagePath = colorJpeg;
        if (hasAlpha)
            alphaPath = alphaPng;
        return true;
    }

    for (const char* extension : { ".ktx", ".dds" }) {
        const StringT<char> color = name + extension;
        if (FileExists(*root, color))
            imagePath = color;
        const StringT<char> alpha = name + "_alpha" + extension;
        if (FileExists(*root, alpha))
            alphaPath = alpha;
    }
    return !imagePath.IsEmpty() || !alphaPath.IsEmpty();
}

T3ResourcePtr TextureLoader::CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error)
{
    if (type != Texture::StaticMetainfo())
        return nullptr;
    StringT<char> imagePath;
    StringT<char> alphaPath;
    if (!ResolveImageFiles(name, imagePath, alphaPath))
        return nullptr;

    auto texture = std::make_shared<Texture>(name);
    texture->SetImagePath(imagePath);
    texture->SetAlphaPath(alphaPath);

    // The size is known before any pixel is decoded, so layout can use it
    // while the texture still loads.
    bool sized = false;
    int32_t width = 0;
    int32_t height = 0;
    Object* definition = ResourceRegistry::Instance().GetDefinition(Texture::StaticMetainfo(), name);
    if (definition && definition->IsKindOf(TextureDef::StaticMetainfo())) {
        const auto* textureDef = static_cast<const TextureDef*>(definition);
        width = NextPowerOfTwo(textureDef->width);
        height = NextPowerOfTwo(textureDef->height);
        texture->SetScale(textureDef->scale);
        sized = true;
    }
    if (!sized) {
        ImageInfo info;
        if ((!imagePath.IsEmpty() && ReadImageInfo(imagePath, &info))
            || (!alphaPath.IsEmpty() && ReadImageInfo(alphaPath, &info))) {
            width = NextPowerOfTwo(info.width);
            height = NextPowerOfTwo(info.height);
            texture->SetScale(info.scale);
            sized = true;
        }
    }
    if (!sized) {
        TextureInfo info;
        if ((!imagePath.IsEmpty() && TextureImage::ReadInfo(imagePath, &info))
            || (!alphaPath.IsEmpty() && TextureImage::ReadInfo(alphaPath, &info))) {
            // Compressed data cannot be padded: the file must be a power of two.
            width = info.width;
            height = info.height;
            sized = true;
        }
    }
    if (!sized) {
        error = "Texture definition not available while actual image file is missing.";
        return nullptr;
    }
    if (!texture->SetSize(width, height)) {
        error = texture->GetErrorString();
        return nullptr;
    }
    return texture;
}

std::unique_ptr<ResourceLoadingTask> TextureLoader::CreateLoadingTask(const T3ResourcePtr& resource)
{
    if (!resource || !resource->IsKindOf(Texture::StaticMetainfo()))
        return nullptr;
    return std::make_unique<TextureLoadingTask>(std::static_pointer_cast<Texture>(resource));
}

int32_t NextPowerOfTwo(int32_t n)
{
    if (n <= 1)
        return 1;
    if (n > (1 << 30))
        return 1 << 30;
    int32_t power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

bool LoadCompositeImage(ImageData& image, const StringT<char>& imagePath, const StringT<char>& alphaPath,
                        StringT<char>& error)
{
    if (alphaPath.IsEmpty()) {
        if (!image.Load(imagePath)) {
            error = "Failed loading image file.";
            return false;
        }
        return true;
    }
    ImageData alpha;
    if (!alpha.Load(alphaPath)) {
        error = "Failed loading alpha image file of a composite image.";
        return false;
    }
    if (!imagePath.IsEmpty()) {
        ImageData color;
        if (!color.Load(imagePath)) {
            error = "Failed loading color image file of a composite image.";
            return false;
        }
        if (!image.MergeRgbAndAlpha(color, alpha)) {
            error = "Failed composing image.";
            return false;
        }
        return true;
    }
    // An alpha file alone: opaque white under the mask.
    if (!image.ColorizeAlphaMask(0xFF, 0xFF, 0xFF, alpha)) {
        error = "Failed composing image.";
        return false;
    }
    image.SetScale(alpha.GetScale());
    return true;
}

bool ResolveTextureFiles(T3ResourceBase& resource, const StringT<char>& imagePath, const StringT<char>& alphaPath,
                         std::vector<StringT<char>>& missingFiles)
{
    RootFileSystem* root = RootFileSystem::GetInstance();
    return ResolveOne(resource, root, imagePath, "Failed resolving image file.", missingFiles)
        && ResolveOne(resource, root, alphaPath, "Failed resolving alpha file.", missingFiles);
}

}
