#include "game/preload/SharedEffectImages.h"

namespace Kest {

SharedEffectImages& SharedEffectImages::Get()
{
    static SharedEffectImages images;
    return images;
}

void SharedEffectImages::Clear()
{
    *this = SharedEffectImages {};
}

}
