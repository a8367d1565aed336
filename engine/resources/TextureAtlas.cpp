#include "engine/resources/TextureAtlas.h"

#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceManager.h"

namespace Kest {

Image TextureAtlas::GetImage(const StringT<char>& path, const StringT<char>& group, bool quiet, bool lazy)
{
    if (path.IsEmpty())
        return Image {};
    ResourceManager* resources = ResourceManager::Current();
    if (!resources)
        return Image {};
    return Image::FromBitmap(resources->GetTexture(path, group, quiet, lazy ? 1 : 0));
}

}
