#include "platform/linux/MediaElement.h"

#include "platform/linux/UiDispatcher.h"

namespace Kest {

void MediaElement::Play()
{
    m_stopped = false;
    if (UiDispatcher* dispatcher = GetDispatcher()) {
        // The element outlives the posted work: the page keeps it until the
        // dispatcher is gone.
        dispatcher->RunAsync(UiDispatcher::Priority::Normal, [this]() { MediaFailed.Raise(); });
        return;
    }
    MediaFailed.Raise();
}

}
