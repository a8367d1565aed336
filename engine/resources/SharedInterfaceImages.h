#pragma once

#include "engine/resources/Image.h"
#include "engine/text/StringT.h"

#include <array>

namespace Kest {

class Bitmap;

// The shared interface art of the first preload list: images and whole
// textures loaded once by name into fixed slots, which the classic widgets
// copy from. A slot stays empty (an empty image, a null texture) until its
// art is loaded; names outside the list have no slot.
class SharedInterfaceImages {
public:
    static constexpr int ImageCount = 18;
    static constexpr int TextureCount = 4;
    static const char* const ImageNames[ImageCount];
    static const char* const TextureNames[TextureCount];

    static SharedInterfaceImages& Get();

    // The empty image for a name without a slot or a slot not loaded yet.
    const Image& FindImage(const StringT<char>& name) const;
    // False (and nothing stored) for a name without a slot.
    bool SetImage(const StringT<char>& name, const Image& image);
    // Not owned: the resource manager keeps the textures.
    Bitmap* FindTexture(const StringT<char>& name) const;
    bool SetTexture(const StringT<char>& name, Bitmap* texture);
    // Every slot empty again.
    void Clear();

private:
    std::array<Image, ImageCount> m_images;
    std::array<Bitmap*, TextureCount> m_textures {};
};

}
