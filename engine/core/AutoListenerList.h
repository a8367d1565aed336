#pragma once

#include "engine/core/Token.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kest {

// The listener list every notifier uses. Subscribing returns a token; listeners
// may subscribe and unsubscribe while a notification runs: removed entries are
// nulled and skipped, appended ones are reached in the same pass, and the list is
// compacted when the outermost pass ends. Belongs to one thread; never locks.
// A list must outlive every notification running over it.
template<class L>
class AutoListenerList : public Tokenable<L> {
public:
    // One notification pass. Nested passes over the same list share the depth
    // counter, so only the outermost one compacts.
    class IterationGuard {
    public:
        explicit IterationGuard(AutoListenerList* list) { Begin(list); }
        ~IterationGuard() { Release(); }

        IterationGuard(const IterationGuard&) = delete;
        IterationGuard& operator=(const IterationGuard&) = delete;

        // The size is read again on every step, so listeners appended by a
        // callback are reached in the same pass.
        bool IsValid() const { return m_list && m_index < m_list->m_listeners.size(); }
        L* Get() const { return m_list->m_listeners[m_index]; }
        size_t GetIndex() const { return m_index; }

        void Next()
        {
            auto& listeners = m_list->m_listeners;
            if (m_index >= listeners.size())
                return;
            ++m_index;
            while (m_index < listeners.size() && !listeners[m_index])
                ++m_index;
        }

        void Release()
        {
            if (!m_list)
                return;
            if (--m_list->m_iterationDepth == 0)
                std::erase(m_list->m_listeners, nullptr);
            m_list = nullptr;
        }

    private:
        void Begin(AutoListenerList* list)
        {
            m_list = list;
            m_index = 0;
            if (!m_list)
                return;
            ++m_list->m_iterationDepth;
            if (!m_list->m_listeners.empty() && !m_list->m_listeners[0]) {
                // An enclosing pass may have nulled the first entry.
                Next();
            }
        }

        AutoListenerList* m_list { nullptr };
        size_t m_index { 0 };
    };

    AutoListenerList() = default;
    ~AutoListenerList() override = default;

    // Subscribes a listener; null gives a null token. Subscribing a listener
    // again detaches its earlier token (which stays harmless with its holder) and
    // keeps a single entry in the list.
    [[nodiscard]] TokenPtr<L> AddListener(L* listener)
    {
        if (!listener)
            return nullptr;
        if (this->HasToken(listener)) {
            this->DetachTokensOf(listener);
            // A listener taken out with RemoveListener keeps its token; without
            // this check subscribing it again would never bring it back.
            if (!Contains(listener))
                m_listeners.push_back(listener);
        } else {
            m_listeners.push_back(listener);
        }
        return this->CreateToken(listener);
    }

    // Takes out the first entry of the listener; nulls it instead while a pass
    // runs so the pass's indices stay valid. Absent and null listeners are ignored.
    void RemoveListener(L* listener) override
    {
        if (!listener)
            return;
        auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
        if (it == m_listeners.end())
            return;
        if (m_iterationDepth > 0)
            *it = nullptr;
        else
            m_listeners.erase(it);
    }

    // The notification loop: calls `call(listener)` (L&) for each listener in
    // subscription order under the iteration rules above.
    template<class F>
    void Notify(F&& call)
    {
        for (IterationGuard guard(this); guard.IsValid(); guard.Next())
            call(*guard.Get());
    }

    bool Contains(const L* listener) const
    {
        return listener && std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }

    // Live listeners (entries nulled by a running pass are not counted).
    size_t GetCount() const
    {
        return m_listeners.size() - static_cast<size_t>(std::count(m_listeners.begin(), m_listeners.end(), nullptr));
    }
    bool IsEmpty() const { return GetCount() == 0; }

    // Raw entries, nulls included while a pass runs.
    const std::vector<L*>& GetListeners() const { return m_listeners; }
    int GetIterationDepth() const { return m_iterationDepth; }

private:
    std::vector<L*> m_listeners;
    int m_iterationDepth { 0 };
};

}
