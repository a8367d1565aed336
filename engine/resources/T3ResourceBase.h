#pragma once

#include "engine/core/Object.h"
#include "engine/io/ErrorStringMixin.h"
#include "engine/resources/ResourceState.h"
#include "engine/text/StringT.h"

#include <atomic>
#include <memory>

namespace Kest {

// Base of every resource of the typed resource manager (textures, sub-textures,
// atlases, models, fonts ...): its name, load state and last error text. Always
// owned through shared references, so it can hand one out for itself.
//
// The state is atomic because the resource thread records failures while the
// main thread reads it; the name and error text are written by the loader and
// its task and read only once the state has reached Loaded or Failed.
class T3ResourceBase : public Object, public ErrorStringMixin, public std::enable_shared_from_this<T3ResourceBase> {
    KEST_METAINFO(T3ResourceBase, Object)
public:
    T3ResourceBase() = default;
    ~T3ResourceBase() override;
    T3ResourceBase(const T3ResourceBase&) = delete;
    T3ResourceBase& operator=(const T3ResourceBase&) = delete;

    // Bytes of data the resource holds.
    virtual int GetMemorySize() const { return 0; }
    // Releases the loaded data and sets Unloaded. The manager calls it when it
    // parks a resource and before it reloads one, so it must be safe in every
    // state. The base holds no data and does nothing.
    virtual void Unload() {}

    ResourceState GetState() const { return m_state.load(); }
    bool IsLoaded() const { return GetState() == ResourceState::Loaded; }
    bool IsFailed() const { return GetState() == ResourceState::Failed; }
    void SetState(ResourceState state);
    // Marks the resource Failed and keeps the text for whoever reads the state.
    void SetError(const StringT<char>& text);
    // Replaces the error text only.
    void SetErrorString(const StringT<char>& text) { SetLastError(text); }
    const StringT<char>& GetErrorString() const { return GetLastError(); }

    const StringT<char>& GetName() const { return m_name; }
    void SetName(const StringT<char>& name) { m_name = name; }

private:
    std::atomic<ResourceState> m_state { ResourceState::Created };
    StringT<char> m_name;
};

using T3ResourcePtr = std::shared_ptr<T3ResourceBase>;

}
