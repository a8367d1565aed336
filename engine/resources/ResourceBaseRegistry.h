#pragma once

#include "engine/core/Metainfo.h"
#include "engine/core/Object.h"
#include "engine/text/StringT.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace Kest {

// The process-wide store of resource definitions: the small descriptions
// (sizes, trims, scales) that typed loaders need before they create a
// resource, kept per resource type and name. A definition is built on first
// request by the factory installed for its type and kept until Clear.
//
// No lock: the loaders fill and read it on the main thread, where they create
// their resources, and the application clears it there when it uninitialises.
class ResourceBaseRegistry {
public:
    // Builds the definition of a name, or nothing when it has none.
    using Factory = std::function<std::unique_ptr<Object>(const StringT<char>& name)>;

    static ResourceBaseRegistry& Instance();

    // Installs the sprite definition factory for sub-textures and the texture
    // definition factory for textures, then sets the registered flag.
    void RegisterDefaultFactories();
    // Replaces the factory of the type.
    void SetFactory(const Metainfo* type, Factory factory);
    // The cached definition, or the one the type's factory builds now; null
    // when the type has no factory or the factory has nothing (then the next
    // request asks the factory again). The registry keeps ownership.
    Object* GetDefinition(const Metainfo* type, const StringT<char>& name);
    bool IsRegistered() const { return m_registered; }
    // Deletes every cached definition (pointers handed out become invalid)
    // and clears the registered flag; the factories stay.
    void Clear();

private:
    ResourceBaseRegistry() = default;

    std::unordered_map<const Metainfo*, std::unordered_map<StringT<char>, std::unique_ptr<Object>>> m_definitions;
    std::unordered_map<const Metainfo*, Factory> m_factories;
    bool m_registered { false };
};

// The registry's other name, used by the resource loaders.
using ResourceRegistry = ResourceBaseRegistry;

}
