#include "engine/core/UpdatableList.h"

#include "engine/core/Updatable.h"

#include <algorithm>

namespace Kest {

UpdatableList::~UpdatableList()
{
    // Hooks may touch the list (an updatable forgetting its list pointer, or
    // removing itself), so the entries are taken out before anyone is told.
    std::vector<Updatable*> leaving;
    leaving.swap(m_entries);
    m_count = 0;
    for (Updatable* updatable : leaving) {
        if (updatable)
            updatable->OnRemovedFromList(this);
    }
}

void UpdatableList::Add(Updatable* updatable)
{
    if (!updatable)
        return;
    if (!Contains(updatable)) {
        m_entries.push_back(updatable);
        ++m_count;
    }
    updatable->OnAddedToList(this);
}

void UpdatableList::Remove(Updatable* updatable)
{
    if (!updatable)
        return;
    auto it = std::find(m_entries.begin(), m_entries.end(), updatable);
    if (it != m_entries.end()) {
        if (m_iterationDepth > 0)
            *it = nullptr;
        else
            m_entries.erase(it);
        --m_count;
    }
    updatable->OnRemovedFromList(this);
}

bool UpdatableList::Contains(const Updatable* updatable) const
{
    return updatable && std::find(m_entries.begin(), m_entries.end(), updatable) != m_entries.end();
}

void UpdatableList::UpdateAll(float dt)
{
    ++m_iterationDepth;
    // The size is read on every step so entries appended by an update are
    // reached in this walk; indices stay valid because removals only null.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (Updatable* updatable = m_entries[i])
            updatable->Update(dt);
    }
    if (--m_iterationDepth == 0)
        std::erase(m_entries, nullptr);
}

}
