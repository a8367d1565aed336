#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Kest {

class CreatureSettings;
class Model;
class ResourceGroupEx;
class SkeletalAnimation;
class Texture;

// The model, skeletal animation and texture of every animation of one
// creature settings record, loaded together in one group and shared by every
// figure of that kind.
class CreatureResources3d {
public:
    enum State : int32_t { NotLoaded = 0, Loading = 1, Ready = 2 };

    explicit CreatureResources3d(const CreatureSettings* settings);
    ~CreatureResources3d();

    void Load();
    // Ready once the group has everything it asked for.
    void Update();
    // Empty until ready, and for names the settings gave nothing for.
    std::shared_ptr<Model> GetModel(const StringT<char>& animation) const;
    std::shared_ptr<SkeletalAnimation> GetAnimation(const StringT<char>& animation) const;
    std::shared_ptr<Texture> GetTexture(const StringT<char>& animation) const;

    int32_t GetState() const { return m_state; }
    const CreatureSettings* GetSettings() const { return m_settings; }

private:
    const CreatureSettings* m_settings { nullptr };
    std::unordered_map<StringT<char>, std::shared_ptr<Texture>> m_textures;
    std::unordered_map<StringT<char>, std::shared_ptr<Model>> m_models;
    std::unordered_map<StringT<char>, std::shared_ptr<SkeletalAnimation>> m_animations;
    std::unique_ptr<ResourceGroupEx> m_group;
    int32_t m_state { NotLoaded };
};

}
