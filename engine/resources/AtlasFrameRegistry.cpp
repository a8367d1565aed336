#include "engine/resources/AtlasFrameRegistry.h"

#include "engine/resources/SharedTextureAtlas.h"
#include "engine/resources/Texture.h"

namespace Kest {

AtlasFrameRegistry& AtlasFrameRegistry::Instance()
{
    static AtlasFrameRegistry registry;
    return registry;
}

void AtlasFrameRegistry::Register(const std::shared_ptr<SharedTextureAtlas>& atlas, const StringT<char>& prefix)
{
    if (!atlas || atlas->GetState() != ResourceState::Loaded)
        return;
    StringT<char> folder = prefix;
    if (!folder.IsEmpty()) {
        const char last = folder[folder.Size() - 1];
        if (last != '/' && last != '\\')
            folder += '/';
    }
    m_entries.push_back({ atlas, folder });
}

void AtlasFrameRegistry::Unregister(const SharedTextureAtlas* atlas)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->atlas.get() == atlas) {
            m_entries.erase(entry);
            return;
        }
    }
}

bool AtlasFrameRegistry::Find(const StringT<char>& name, AtlasFrame& frame) const
{
    for (const Entry& entry : m_entries) {
        int32_t index = -1;
        if (entry.prefix.IsEmpty()) {
            index = entry.atlas->FindFrameIndex(name);
        } else {
            // Exact bytes, case included: the prefix is part of the name.
            if (!name.StartsWith(entry.prefix))
                continue;
            index = entry.atlas->FindFrameIndex(name.Substring(entry.prefix.Size(), name.Size()));
        }
        if (index >= 0) {
            frame = entry.atlas->GetFrame(index);
            return true;
        }
    }
    return false;
}

void AtlasFrameRegistry::Clear()
{
    m_entries.clear();
}

}
