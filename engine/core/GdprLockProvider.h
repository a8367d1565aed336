#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace Kest {

class GdprLockListener;

// The process-wide holder of the player's GDPR lock, learnt from the game
// server's authorisation results. Until the first result the state is
// absent, and stored profile values stand.
class GdprLockProvider {
public:
    // Created on first use, thread-safely, and destroyed at exit.
    static GdprLockProvider& Instance();

    const std::optional<bool>& GetLockState() const { return m_locked; }

    // Stores the state and tells every listener, also when it did not change.
    void SetLocked(bool locked);

    // Null and duplicates are ignored.
    void AddListener(GdprLockListener* listener);

    // Safe while the listeners are being told: the entry is only cleared then.
    void RemoveListener(GdprLockListener* listener);

    // Back to "no result yet" (a new session; tests).
    void Reset() { m_locked.reset(); }

private:
    GdprLockProvider() = default;

    std::optional<bool> m_locked;
    std::vector<GdprLockListener*> m_listeners;
    int m_notifying { 0 };
};

}
