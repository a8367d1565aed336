#include "game/preload/TextureAtlas.h"

#include "engine/core/GameAppBase.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/ResourceManager.h"

namespace Kest {

Image TextureAtlas::GetImage(const StringT<char>& path, const StringT<char>& group, bool quiet, bool lazy)
{
    if (path.IsEmpty())
        return Image {};
    GameAppBase* app = GameAppBase::Instance();
    ResourceManager* resources = app ? app->GetResourceManager() : nullptr;
    if (!resources)
        return Image {};
    return Image::FromBitmap(resources->GetTexture(path, group, quiet, lazy ? 1 : 0));
}

}
