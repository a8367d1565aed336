#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>

namespace Kest {

// The size and content scale of a texture, known from its ".image" side file
// before any image file is read.
class TextureDef : public Object {
    KEST_METAINFO(TextureDef, Object)
public:
    // From the name's ".image" side file; null without one or when its root
    // is not an object. A trimmed texture keeps its untrimmed size.
    static std::unique_ptr<TextureDef> Create(const StringT<char>& name);

    int32_t width { 0 };
    int32_t height { 0 };
    float scale { 1.0f };
};

}
