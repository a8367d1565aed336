#include "game/preload/SharedBundle.h"

#include "engine/resources/Font.h"

namespace Kest::Resources {

SharedBundle& SharedBundle::Get()
{
    static SharedBundle bundle;
    return bundle;
}

}
