#pragma once

#include "engine/core/Array.h"
#include "game/app/ProductsPack.h"

namespace Kest {

// The alternatives of a pack-list text (one of them drops), plus an enabled
// flag. The least form the level records need: the drop itself and the
// "dropid" references to other tables come with the balance reader.
class DropTable {
public:
    DropTable() = default;

    const Array<ProductsPack>& GetEntries() const { return m_entries; }
    void AddEntry(const ProductsPack& pack) { m_entries.Add(pack); }
    int32_t GetCount() const { return m_entries.Count(); }
    bool IsEmpty() const { return m_entries.IsEmpty(); }

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

private:
    Array<ProductsPack> m_entries;
    bool m_enabled { true };
};

}
