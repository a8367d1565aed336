#pragma once

#include "engine/resources/T3ResourceBase.h"

namespace Kest {

// The common base of the atlas resources of the typed resource manager.
class TextureAtlasAsset : public T3ResourceBase {
    KEST_METAINFO(TextureAtlasAsset, T3ResourceBase)
public:
    TextureAtlasAsset() = default;
    ~TextureAtlasAsset() override;
};

}
