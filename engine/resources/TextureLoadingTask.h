#pragma once

#include "engine/graphics/ImageData.h"
#include "engine/resources/ResourceLoadingTask.h"
#include "engine/graphics/TextureImage.h"

#include <memory>

namespace Kest {

class Texture;

// Loads one texture: its files are decoded (or read as GPU-compressed data)
// on the resource thread and uploaded on the main thread. What it read is
// freed with the task after Finish.
class TextureLoadingTask : public ResourceLoadingTask {
public:
    explicit TextureLoadingTask(const std::shared_ptr<Texture>& texture);
    ~TextureLoadingTask() override;

    bool ResolveFiles(std::vector<StringT<char>>& missingFiles) override;
    bool Load(std::vector<ResourceRequest>& requests) override;
    bool Finish(const std::vector<T3ResourcePtr>& dependencies) override;

private:
    bool LoadTextureImages(const StringT<char>& decodeError);

    ImageData m_image;
    TextureImage m_colorImage;
    TextureImage m_alphaImage;
    std::shared_ptr<Texture> m_texture;
};

}
