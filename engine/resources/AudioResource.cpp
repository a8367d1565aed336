#include "engine/resources/AudioResource.h"

namespace Kest {

StringT<char> AudioResource::GetFileName() const
{
    return GetName() + ".ogg";
}

}
