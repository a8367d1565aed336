#include "engine/resources/TextureAtlasAsset.h"

namespace Kest {

TextureAtlasAsset::~TextureAtlasAsset() = default;

}
