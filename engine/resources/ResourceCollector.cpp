#include "engine/resources/ResourceCollector.h"

#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture.h"

namespace Kest {

ResourceCollector::ResourceCollector() = default;

ResourceCollector::~ResourceCollector() = default;

bool ResourceCollector::Add(const Image& image)
{
    if (image.IsEmpty())
        return false;
    const std::shared_ptr<BitmapReference>& reference = image.GetBitmapRef();
    if (!m_bitmapSet.insert(reference.get()).second)
        return false;
    m_bitmaps.push_back(reference);
    return true;
}

int ResourceCollector::Add(const Font* font)
{
    if (!font)
        return 0;
    const FontFamily& family = *font->GetFamily();
    int added = 0;
    const auto addStyle = [&](const FontStyle& style) {
        for (const FontLayer& layer : style.layers) {
            if (Add(layer.texture))
                ++added;
        }
    };
    addStyle(family.GetDefaultStyle());
    for (const auto& [name, style] : family.GetStyles())
        addStyle(style);
    return added;
}

bool ResourceCollector::Add(const std::shared_ptr<Texture>& texture)
{
    if (!texture || !m_textureSet.insert(texture.get()).second)
        return false;
    m_textures.push_back(texture);
    return true;
}

bool ResourceCollector::Contains(const Image& image) const
{
    return !image.IsEmpty() && m_bitmapSet.count(image.GetBitmapRef().get()) != 0;
}

bool ResourceCollector::Contains(const std::shared_ptr<Texture>& texture) const
{
    return texture && m_textureSet.count(texture.get()) != 0;
}

void ResourceCollector::Clear()
{
    m_bitmaps.clear();
    m_bitmapSet.clear();
    m_textures.clear();
    m_textureSet.clear();
}

void ResourceCollector::TouchAll() const
{
    for (const std::shared_ptr<BitmapReference>& reference : m_bitmaps) {
        BitmapLock lock = reference->Lock();
        if (Bitmap* bitmap = lock.Get())
            bitmap->Touch();
    }
}

}
