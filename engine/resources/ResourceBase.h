#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

class ResourceManager;

// A named resource of the resource manager (images, animations, sounds,
// music). A lazy resource makes its heavy data on first use; the manager's
// collection pass unloads the data of lazy resources that were not touched
// since the previous pass.
class ResourceBase : public Object {
    KEST_METAINFO(ResourceBase, Object)
public:
    ResourceBase() = default;
    explicit ResourceBase(const StringT<char>& name);
    ~ResourceBase() override;
    ResourceBase(const ResourceBase&) = delete;
    ResourceBase& operator=(const ResourceBase&) = delete;

    // Makes the heavy data at once; called right after creation for resources
    // that are not lazy.
    virtual void Prefetch() {}
    // Releases the heavy data.
    virtual void Unload() {}
    // Marks the resource as used in the current collection epoch.
    virtual void Touch();

    const StringT<char>& GetName() const { return m_name; }
    // The manager sets the name it was asked by before caching the resource.
    void SetName(const StringT<char>& name) { m_name = name; }
    const StringT<char>& GetGroup() const { return m_group; }
    void SetGroup(const StringT<char>& group) { m_group = group; }
    ResourceManager* GetOwner() const { return m_owner; }
    void SetOwner(ResourceManager* owner) { m_owner = owner; }
    // 1: the data are made on first use and may be unloaded; 0: made at once
    // and kept.
    int32_t GetLazy() const { return m_lazy; }
    void SetLazy(int32_t lazy) { m_lazy = lazy; }
    uint32_t GetLastUseEpoch() const { return m_lastUseEpoch; }
    void SetLastUseEpoch(uint32_t epoch) { m_lastUseEpoch = epoch; }

    // Stamped by the collection pass on the resources it unloaded.
    static constexpr uint32_t UnloadedEpoch = 0xFFFFFFFFu;

    // The process-wide collection epoch, advanced by each collection pass.
    // Plain unlocked value: the pass and the drawing run on the main thread.
    static uint32_t GetCollectionEpoch();
    static void SetCollectionEpoch(uint32_t epoch);

private:
    ResourceManager* m_owner { nullptr };
    StringT<char> m_name;
    StringT<char> m_group;
    int32_t m_lazy { 1 };
    uint32_t m_lastUseEpoch { 0 };
};

}
