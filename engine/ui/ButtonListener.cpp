#include "engine/ui/ButtonListener.h"

namespace Kest {

ButtonListener::~ButtonListener()
{
    m_watchers.Notify([this](Watcher& watcher) { watcher.OnListenerDestroyed(this); });
}

}
