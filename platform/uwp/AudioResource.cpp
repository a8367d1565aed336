#include "platform/uwp/AudioResource.h"

namespace Kest {

StringT<char> AudioResource::GetFileName() const
{
    return GetName() + ".ogg";
}

}
