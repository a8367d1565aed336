#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// What RenderDevice::CreateTexture2D makes. Both sides must be powers of two.
struct TextureDescription {
    PixelFormat format { PixelFormat::None };
    int32_t width { 0 };
    int32_t height { 0 };
    bool mipmaps { false };
    bool renderTarget { false };
    StringT<char> name;
};

}
