#include "engine/resources/SpineAsset.h"

#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/TextureAtlasRegistrar.h"

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

// Animations are measured every 0.2 s over their length and one step beyond.
constexpr float BoundsStep = 0.2f;

RectF Measure(Spine::Skeleton& skeleton, std::vector<float>& scratch)
{
    skeleton.UpdateWorldTransform();
    float x = 0, y = 0, w = 0, h = 0;
    Spine::ComputeBounds(skeleton, x, y, w, h, scratch);
    return { x, y, w, h };
}

RectF Union(const RectF& a, const RectF& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return { left, top, right - left, bottom - top };
}

}

SpineAsset::SpineAsset() = default;

SpineAsset::~SpineAsset() = default;

StringT<char> SpineAsset::FilePathOf(const StringT<char>& name)
{
    if (name.size() >= 6 && std::memcmp(name.c_str(), "Spine/", 6) == 0)
        return name + ".json";
    return StringT<char>("Spine/") + name + ".json";
}

void SpineAsset::Unload()
{
    m_kept.clear();
    m_data.reset();
    m_stateData.reset();
    m_loader.reset();
    m_animations.clear();
    m_skins.clear();
    m_references.clear();
    SetState(ResourceState::Unloaded);
}

void SpineAsset::SetData(std::unique_ptr<Spine::SkeletonData> data, std::unique_ptr<Spine::AttachmentLoader> loader)
{
    m_stateData.reset();
    m_data = std::move(data);
    m_loader = std::move(loader);
    m_animations.clear();
    m_skins.clear();
    m_bounds = {};
    if (!m_data)
        return;
    m_stateData = std::make_unique<Spine::AnimationStateData>(*m_data);

    Spine::Skeleton skeleton(*m_data);
    skeleton.flipY = true;   // measured as drawn, y down
    std::vector<float> scratch;
    skeleton.SetToSetupPose();
    m_bounds = Measure(skeleton, scratch);
    for (const auto& animation : m_data->animations) {
        AnimationRecord record;
        record.animation = animation.get();
        record.name = animation->GetName().c_str();
        record.duration = animation->GetDuration();
        bool first = true;
        for (int step = 0;; ++step) {
            const float time = static_cast<float>(step) * BoundsStep;
            if (time > record.duration + BoundsStep)
                break;
            skeleton.SetToSetupPose();
            animation->Apply(skeleton, time, time, false, nullptr, 1.0f, Spine::MixPose::Setup);
            const RectF box = Measure(skeleton, scratch);
            record.bounds = first ? box : Union(record.bounds, box);
            first = false;
        }
        m_animations.push_back(std::move(record));
    }
    for (const auto& skin : m_data->skins)
        m_skins.push_back({ skin.get(), skin->GetName().c_str() });
}

int32_t SpineAsset::FindAnimation(const StringT<char>& name) const
{
    for (size_t i = 0; i < m_animations.size(); ++i) {
        if (m_animations[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const SpineAsset::AnimationRecord& SpineAsset::GetAnimation(int32_t index) const
{
    static const AnimationRecord empty;
    return index >= 0 && static_cast<size_t>(index) < m_animations.size() ? m_animations[static_cast<size_t>(index)]
                                                                           : empty;
}

int32_t SpineAsset::FindSkin(const StringT<char>& name) const
{
    for (size_t i = 0; i < m_skins.size(); ++i) {
        if (m_skins[i].name == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const SpineAsset::SkinRecord& SpineAsset::GetSkin(int32_t index) const
{
    static const SkinRecord empty;
    return index >= 0 && static_cast<size_t>(index) < m_skins.size() ? m_skins[static_cast<size_t>(index)] : empty;
}

SpineAsset::TextureReference* SpineAsset::AddTextureReference(const StringT<char>& attachmentName,
                                                              const StringT<char>& imagePath)
{
    auto reference = std::make_unique<TextureReference>();
    reference->attachmentName = attachmentName;
    reference->imagePath = imagePath;
    m_references.push_back(std::move(reference));
    return m_references.back().get();
}

std::shared_ptr<SubTexture> SpineAsset::ResolveTextureReference(TextureReference& reference)
{
    const ResourceState state = reference.subTexture ? reference.subTexture->GetState() : ResourceState::Unloaded;
    if (!reference.subTexture || state == ResourceState::Unloaded || state == ResourceState::Failed) {
        reference.subTexture = std::dynamic_pointer_cast<SubTexture>(
            T3ResourceManager::Instance().GetResourceAsync(SubTexture::StaticMetainfo(), reference.imagePath));
    }
    if (reference.subTexture && reference.subTexture->IsLoaded())
        return reference.subTexture;
    return nullptr;
}

void SpineAsset::BindTextureReference(TextureReference& reference, std::shared_ptr<SubTexture> subTexture)
{
    reference.subTexture = std::move(subTexture);
}

void SpineAsset::KeepDependencies(std::vector<std::shared_ptr<TextureAtlasRegistrar>> registrars)
{
    m_kept = std::move(registrars);
}

}
