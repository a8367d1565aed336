#include "platform/uwp/Win10ApplicationStateAggregator.h"

#include <iterator>
#include <mutex>

namespace TheVesker_WindowsStore {

namespace {

using Callback = void (Win10ApplicationStateListener::*)();

// The listener operation each lifecycle code reaches, indexed by code.
constexpr Callback CodeCallbacks[] = {
    &Win10ApplicationStateListener::OnActivated,   // 0
    &Win10ApplicationStateListener::OnHidden,      // 1
    &Win10ApplicationStateListener::OnVisible,     // 2
    &Win10ApplicationStateListener::OnDeactivated, // 3
    &Win10ApplicationStateListener::OnExit,        // 4
};

}

Win10ApplicationStateAggregator::Win10ApplicationStateAggregator()
{
    Queue(CodeVisible);
}

Win10ApplicationStateAggregator::~Win10ApplicationStateAggregator() = default;

void Win10ApplicationStateAggregator::Queue(int32_t code)
{
    std::lock_guard<Kest::CriticalSection> lock(m_pendingLock);
    m_pending.push_back(code);
}

void Win10ApplicationStateAggregator::DispatchEvents()
{
    std::vector<int32_t> codes;
    {
        std::lock_guard<Kest::CriticalSection> lock(m_pendingLock);
        codes.swap(m_pending);
    }
    // Listeners run outside the lock: one may queue a code, which then waits for
    // the next frame.
    for (int32_t code : codes) {
        if (code < 0 || code >= static_cast<int32_t>(std::size(CodeCallbacks)))
            continue;
        Callback callback = CodeCallbacks[code];
        Notify([callback](Listener& listener) { (listener.*callback)(); });
    }
}

std::vector<int32_t> Win10ApplicationStateAggregator::GetPending() const
{
    std::lock_guard<Kest::CriticalSection> lock(m_pendingLock);
    return m_pending;
}

}
