#include "engine/core/GdprLockProvider.h"

#include "engine/core/GdprLockListener.h"

#include <algorithm>

namespace Kest {

GdprLockProvider& GdprLockProvider::Instance()
{
    static GdprLockProvider instance;
    return instance;
}

void GdprLockProvider::SetLocked(bool locked)
{
    m_locked = locked;
    ++m_notifying;
    for (size_t i = 0; i < m_listeners.size(); ++i)
        if (GdprLockListener* listener = m_listeners[i])
            listener->OnGdprLockChanged();
    if (--m_notifying == 0)
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
}

void GdprLockProvider::AddListener(GdprLockListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void GdprLockProvider::RemoveListener(GdprLockListener* listener)
{
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return;
    if (m_notifying > 0)
        *found = nullptr;
    else
        m_listeners.erase(found);
}

}
