#pragma once

#include "engine/resources/Image.h"
#include "engine/text/StringT.h"

#include <array>

namespace Kest {

// Further shared button art, loaded by the basic resource loading into fixed
// slots by name: the state images of the classic buttons' stock looks. A slot
// stays empty until its image is loaded; names outside the list have none.
class SharedButtonImages {
public:
    static constexpr int ImageCount = 23;
    static const char* const ImageNames[ImageCount];

    static SharedButtonImages& Get();

    // The empty image for a name without a slot or a slot not loaded yet.
    const Image& FindImage(const StringT<char>& name) const;
    // False (and nothing stored) for a name without a slot.
    bool SetImage(const StringT<char>& name, const Image& image);
    void Clear() { m_images = {}; }

private:
    std::array<Image, ImageCount> m_images;
};

}
