#pragma once

#include "engine/resources/ResourceBase.h"

#include <cstdint>

namespace Kest {

// A resource that can be drawn as a surface: it knows its pixel size and
// whether it carries alpha.
class Material : public ResourceBase {
    KEST_METAINFO(Material, ResourceBase)
public:
    Material() = default;

    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    virtual bool HasAlpha() const = 0;
};

}
