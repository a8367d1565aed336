#include "platform/linux/UniversalTime.h"

#include "engine/core/Clock.h"

namespace Kest {

UniversalTime UniversalTime::Now()
{
    // Through the engine's wall clock, so tests that fake the time see it here too.
    return FromUnixMs(GetUnixTimeMs());
}

}
