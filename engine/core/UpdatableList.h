#pragma once

#include <cstddef>
#include <vector>

namespace Kest {

class Updatable;

// The list of objects that get a per-frame step. Updatables may add and remove
// themselves and others while the list is being walked: a removed entry is
// nulled and skipped, an added one is reached in the same walk, and the nulls
// are compacted out when the outermost walk ends. Main thread only.
class UpdatableList {
public:
    UpdatableList() = default;
    // Every updatable still listed is told that it left the list.
    ~UpdatableList();
    UpdatableList(const UpdatableList&) = delete;
    UpdatableList& operator=(const UpdatableList&) = delete;

    // Appends the updatable unless it is listed already; its OnAddedToList hook
    // is called either way. Null is ignored.
    void Add(Updatable* updatable);
    // Takes the updatable out (nulls its entry during a walk); its
    // OnRemovedFromList hook is called also when it was not listed. Null is ignored.
    void Remove(Updatable* updatable);
    bool Contains(const Updatable* updatable) const;

    // The per-frame walk: Update(dt) on every entry in list order.
    void UpdateAll(float dt);

    // Live entries.
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int GetIterationDepth() const { return m_iterationDepth; }
    // Raw entries, nulls included while a walk runs.
    const std::vector<Updatable*>& GetEntries() const { return m_entries; }

private:
    std::vector<Updatable*> m_entries;
    int m_iterationDepth { 0 };
    int m_count { 0 };
};

}
