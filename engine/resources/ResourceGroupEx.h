#pragma once

#include "engine/resources/ResourceGroup.h"
#include "engine/text/StringT.h"

#include <memory>

namespace Kest {

class Model;
class SkeletalAnimation;
class Texture;

// A resource group with typed getters: each loads synchronously through the
// typed resource manager and keeps what comes back, whatever its state.
class ResourceGroupEx : public ResourceGroup {
public:
    ResourceGroupEx() = default;
    ~ResourceGroupEx() override;

    std::shared_ptr<Model> GetModel(const StringT<char>& name);
    std::shared_ptr<SkeletalAnimation> GetSkeletalAnimation(const StringT<char>& name);
    std::shared_ptr<Texture> GetTexture(const StringT<char>& name);

private:
    T3ResourcePtr Fetch(const Metainfo* type, const StringT<char>& name);
};

}
