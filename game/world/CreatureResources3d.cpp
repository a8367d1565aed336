#include "game/world/CreatureResources3d.h"

#include "engine/core/Log.h"
#include "engine/resources/Model.h"
#include "engine/resources/ResourceGroupEx.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/Texture.h"
#include "game/level/CreatureSettings.h"

namespace Kest {

CreatureResources3d::CreatureResources3d(const CreatureSettings* settings)
    : m_settings(settings)
    , m_group(std::make_unique<ResourceGroupEx>())
{
}

CreatureResources3d::~CreatureResources3d() = default;

void CreatureResources3d::Load()
{
    if (m_state != NotLoaded || !m_settings)
        return;
    for (const CreatureAnimationEntry& entry : m_settings->GetAnimations()) {
        const StringT<char> modelName = m_settings->GetModelName(entry.name);
        const StringT<char> animationName = m_settings->GetAnimationFileName(entry.name);
        const StringT<char> textureName = m_settings->GetTextureName(entry.name);
        if (modelName.empty() && animationName.empty() && textureName.empty())
            continue;
        m_models[entry.name] = modelName.empty() ? nullptr : m_group->GetModel(modelName);
        m_animations[entry.name] = animationName.empty() ? nullptr : m_group->GetSkeletalAnimation(animationName);
        m_textures[entry.name] = textureName.empty() ? nullptr : m_group->GetTexture(textureName);
        // Attached models find these again by name; the group keeps them loaded.
        for (const AttachedModelDescription& attached : entry.models) {
            if (!attached.model.empty())
                m_group->GetModel(attached.model);
            if (!attached.texture.empty())
                m_group->GetTexture(attached.texture);
            if (!attached.animation.empty())
                m_group->GetSkeletalAnimation(attached.animation);
        }
    }
    m_state = Loading;
}

void CreatureResources3d::Update()
{
    if (m_state == Loading && m_group->GetCompletedCount() >= m_group->GetRequestedCount())
        m_state = Ready;
}

std::shared_ptr<Model> CreatureResources3d::GetModel(const StringT<char>& animation) const
{
    if (m_state != Ready)
        return nullptr;
    const auto found = m_models.find(animation);
    if (found == m_models.end() || !found->second) {
        Log("[CreatureResources3d]: error: Creature model for animation '%s' not found for %s.\n", animation.c_str(),
            m_settings->GetName().c_str());
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<SkeletalAnimation> CreatureResources3d::GetAnimation(const StringT<char>& animation) const
{
    if (m_state != Ready || animation.empty())
        return nullptr;
    const auto found = m_animations.find(animation);
    if (found == m_animations.end() || !found->second) {
        Log("[Resources]: error: Creature animation `%s` not found for `%s`.\n", animation.c_str(),
            m_settings->GetName().c_str());
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<Texture> CreatureResources3d::GetTexture(const StringT<char>& animation) const
{
    if (m_state != Ready)
        return nullptr;
    const auto found = m_textures.find(animation);
    if (found == m_textures.end() || !found->second) {
        Log("[Resources]: error: Creature texture '%s' not found for %s.\n", animation.c_str(),
            m_settings->GetName().c_str());
        return nullptr;
    }
    return found->second;
}

}
