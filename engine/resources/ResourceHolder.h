#pragma once

#include "engine/text/StringT.h"

#include <memory>
#include <vector>

namespace Kest {

class ResourceBase;

// Resources kept loaded under a name for the whole session (interface sounds
// such as "ButtonClick" among them), so that code anywhere can reach them
// without knowing which loading step made them. The application has one
// shared holder; the start-up loading fills it.
class ResourceHolder {
public:
    ResourceHolder() = default;
    ResourceHolder(const ResourceHolder&) = delete;
    ResourceHolder& operator=(const ResourceHolder&) = delete;

    // The application's shared holder.
    static ResourceHolder& GetShared();

    // Null for an empty name or a name the holder does not hold.
    ResourceBase* FindByName(const StringT<char>& name) const;
    // A later resource under the same name replaces the earlier one.
    void Add(const StringT<char>& name, std::shared_ptr<ResourceBase> resource);
    void Clear() { m_entries.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    struct Entry {
        StringT<char> name;
        std::shared_ptr<ResourceBase> resource;
    };

    std::vector<Entry> m_entries;
};

}
