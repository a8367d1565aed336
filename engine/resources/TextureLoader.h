#pragma once

#include "engine/resources/ResourceLoader.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class ImageData;

// Loader of "Texture" resources. A texture name (no extension) resolves to
// its image files: a plain image, a colour JPEG with a separate alpha PNG, or
// GPU-compressed KTX or DDS files with an optional alpha file. The texture is
// created with its final power-of-two size, known from its side file or a
// file header, before any pixel is decoded; the task decodes on the resource
// thread and uploads on the main thread.
//
// The type record is the base loader's: sub-texture loading derives from this
// loader and reuses its file rules.
class TextureLoader : public ResourceLoader {
public:
    TextureLoader() = default;
    ~TextureLoader() override;

    T3ResourcePtr CreateResource(const Metainfo* type, const StringT<char>& name, StringT<char>& error) override;
    std::unique_ptr<ResourceLoadingTask> CreateLoadingTask(const T3ResourcePtr& resource) override;

    // The image and alpha files of a texture name, tried in this order (a
    // file counts when it is present or can be downloaded):
    //  1. name + ".png", ".jpg", ".webp" or ".tga", the first that exists;
    //  2. name + "^.jpg" and name + "_.png" as colour and alpha, each when it
    //     exists;
    //  3. name + ".ktx" or ".dds" and name + "_alpha.ktx" or "_alpha.dds",
    //     chosen apart, ".dds" winning where both exist.
    // True when an image or an alpha file was found.
    static bool ResolveImageFiles(const StringT<char>& name, StringT<char>& imagePath, StringT<char>& alphaPath);
};

// The smallest power of two not below n; 1 for n up to 1.
int32_t NextPowerOfTwo(int32_t n);

// Decodes the files of a texture into the image: a plain image, a colour
// image merged with its alpha mask, or opaque white under the alpha mask when
// there is no colour file. False with the reason in error.
bool LoadCompositeImage(ImageData& image, const StringT<char>& imagePath, const StringT<char>& alphaPath,
                        StringT<char>& error);

// True when the resource's files resolve: each present, or listed and
// appended to missingFiles for download. Otherwise the texts "Failed
// resolving image file." or "Failed resolving alpha file." go on the resource.
bool ResolveTextureFiles(T3ResourceBase& resource, const StringT<char>& imagePath, const StringT<char>& alphaPath,
                         std::vector<StringT<char>>& missingFiles);

}
