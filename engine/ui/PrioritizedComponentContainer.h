#pragma once

#include "engine/core/Token.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kest {

// Owned components kept in ascending priority, equal priorities in the order
// they were added. Whoever adds one gets a token; destroying the token removes
// and deletes the component.
template<class Component, class Priority>
class PrioritizedComponentContainer : public Tokenable<Component> {
public:
    struct Entry {
        std::unique_ptr<Component> component;
        Priority priority {};
    };

    PrioritizedComponentContainer() = default;
    // Deletes every component; the tokens still held are detached by the base.
    ~PrioritizedComponentContainer() override = default;

    // Null gives a null token.
    [[nodiscard]] TokenPtr<Component> Add(std::unique_ptr<Component> component, Priority priority)
    {
        if (!component)
            return nullptr;
        Component* raw = component.get();
        auto it = m_entries.begin();
        while (it != m_entries.end() && !(priority < it->priority))
            ++it;
        m_entries.insert(it, Entry { std::move(component), priority });
        return this->CreateToken(raw);
    }

    // Deletes the component and closes the gap.
    void Remove(Component* component)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->component.get() == component) {
                // Moved out first: the component's destructor may look at the container.
                std::unique_ptr<Component> dying = std::move(it->component);
                m_entries.erase(it);
                return;
            }
        }
    }

    void RemoveListener(Component* component) override { Remove(component); }

    bool IsEmpty() const { return m_entries.empty(); }
    size_t GetCount() const { return m_entries.size(); }
    Component* Get(size_t index) const { return m_entries[index].component.get(); }
    Priority GetPriority(size_t index) const { return m_entries[index].priority; }

private:
    std::vector<Entry> m_entries;
};

}
