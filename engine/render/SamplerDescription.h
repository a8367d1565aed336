#pragma once

#include <cstdint>

namespace Kest {

// How textures bound with a sampler are filtered and wrapped.
struct SamplerDescription {
    // 0 repeat, 1 mirrored repeat, 2 clamp to edge; other values repeat.
    int32_t addressU { 0 };
    int32_t addressV { 0 };
    // 0 point, 1 linear.
    int32_t minFilter { 1 };
    int32_t magFilter { 1 };
    // 0 no mipmaps, 1 nearest level, 2 linear between levels.
    int32_t mipFilter { 0 };
};

}
