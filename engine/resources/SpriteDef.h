#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

class JsonObjectCollection;

// What a sub-texture must know of its image before loading it: the visible
// (trimmed) size, where it sits in the untrimmed image, the untrimmed size,
// the content scale and the atlas page. Pixels, not logical units.
class SpriteDef : public Object {
    KEST_METAINFO(SpriteDef, Object)
public:
    // From the name's ".image" side file, else from a frame of a registered
    // texture atlas; null when neither has it.
    static std::unique_ptr<SpriteDef> Create(const StringT<char>& name);
    // From the object of a side file: "w" and "h" (untrimmed size), an
    // optional "region" {"x", "y", "w", "h"} of kept pixels, "scale" (1.0 when
    // absent or null) and "atlas". Sizes are truncated toward zero.
    static std::unique_ptr<SpriteDef> FromJson(const JsonObjectCollection& object);

    int32_t width { 0 };
    int32_t height { 0 };
    // The kept rectangle's corner inside the untrimmed image, negated.
    int32_t offsetX { 0 };
    int32_t offsetY { 0 };
    int32_t fullWidth { 0 };
    int32_t fullHeight { 0 };
    float scale { 1.0f };
    int32_t atlas { 0 };
};

}
