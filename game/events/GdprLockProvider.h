#pragma once

#include "game/events/GdprLockListener.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace Kest {

// The process-wide holder of the player's GDPR lock, learnt from the game
// server's authorisation results. Until the first result the state is
// absent, and stored profile values stand.
//
// Kept inline so that the engine's player profile can ask it without linking
// the events area; it grows into a file pair when the authorisation wiring
// arrives.
class GdprLockProvider {
public:
    static GdprLockProvider& Instance()
    {
        // Created on first use, thread-safely, and destroyed at exit.
        static GdprLockProvider instance;
        return instance;
    }

    const std::optional<bool>& GetLockState() const { return m_locked; }

    // Stores the state and tells every listener, also when it did not change.
    void SetLocked(bool locked)
    {
        m_locked = locked;
        ++m_notifying;
        for (size_t i = 0; i < m_listeners.size(); ++i)
            if (GdprLockListener* listener = m_listeners[i])
                listener->OnGdprLockChanged();
        if (--m_notifying == 0)
            m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
    }

    // Null and duplicates are ignored.
    void AddListener(GdprLockListener* listener)
    {
        if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
    }

    // Safe while the listeners are being told: the entry is only cleared then.
    void RemoveListener(GdprLockListener* listener)
    {
        auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (found == m_listeners.end())
            return;
        if (m_notifying > 0)
            *found = nullptr;
        else
            m_listeners.erase(found);
    }

    // Back to "no result yet" (a new session; tests).
    void Reset() { m_locked.reset(); }

private:
    GdprLockProvider() = default;

    std::optional<bool> m_locked;
    std::vector<GdprLockListener*> m_listeners;
    int m_notifying { 0 };
};

}
