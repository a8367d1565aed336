#include "game/world/CreatureAnimationProvider.h"

namespace Kest {

bool CreatureAnimationProvider::ApplyPendingAnimation()
{
    if (!m_pending)
        return false;
    m_drawer = ApplyRequestedAnimation();
    if (!m_drawer)
        return false;
    m_pending = false;
    return true;
}

}
