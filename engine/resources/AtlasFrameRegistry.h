#pragma once

#include "engine/resources/AtlasFrame.h"
#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class SharedTextureAtlas;

// The atlases whose frames serve sub-textures by name, each under a name
// prefix (the folder of the registering name), searched in registration
// order so that an earlier atlas wins for a name several atlases cover.
// No lock: it is used on the main thread only.
class AtlasFrameRegistry {
public:
    static AtlasFrameRegistry& Instance();

    AtlasFrameRegistry() = default;
    AtlasFrameRegistry(const AtlasFrameRegistry&) = delete;
    AtlasFrameRegistry& operator=(const AtlasFrameRegistry&) = delete;

    // Appends an entry, only for a Loaded atlas. A prefix that is not empty
    // gets a "/" unless it ends in "/" or "\".
    void Register(const std::shared_ptr<SharedTextureAtlas>& atlas, const StringT<char>& prefix);
    // Removes the first entry of the atlas.
    void Unregister(const SharedTextureAtlas* atlas);
    // The first frame of that name, copied out (sharing the page texture).
    // An entry with a prefix only answers names that start with it and looks
    // up the rest; an entry without one looks up the whole name.
    bool Find(const StringT<char>& name, AtlasFrame& frame) const;
    void Clear();

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    struct Entry {
        std::shared_ptr<SharedTextureAtlas> atlas;
        StringT<char> prefix;
    };

    std::vector<Entry> m_entries;
};

}
