#pragma once

#include "engine/core/Geometry.h"
#include "engine/resources/T3ResourceBase.h"
#include "engine/text/StringT.h"

#include <memory>
#include <vector>

namespace Kest {

class SubTexture;
class TextureAtlasRegistrar;

namespace Spine {
class Animation;
class AnimationStateData;
class AttachmentLoader;
class SkeletonData;
class Skin;
}

// One skeleton exported as a Spine JSON document (type name "SpineAsset"): the
// parsed data, what its animations and skins are called, its bounds, and for
// every region and mesh attachment a reference to the game's sub-texture of
// its image. Users pose skeletons of their own over it.
class SpineAsset : public T3ResourceBase {
    KEST_METAINFO(SpineAsset, T3ResourceBase)
public:
    struct AnimationRecord {
        const Spine::Animation* animation { nullptr };
        StringT<char> name;
        float duration { 0.0f };
        RectF bounds;
    };
    struct SkinRecord {
        Spine::Skin* skin { nullptr };
        StringT<char> name;
    };
    // What an attachment draws with: the image path and its sub-texture.
    struct TextureReference {
        StringT<char> attachmentName;
        StringT<char> imagePath;
        std::shared_ptr<SubTexture> subTexture;
    };

    SpineAsset();
    ~SpineAsset() override;

    int GetMemorySize() const override { return 0; }
    void Unload() override;

    // Takes both, releasing what was held; makes the mixing data, the
    // animation and skin lists and the bounds.
    void SetData(std::unique_ptr<Spine::SkeletonData> data, std::unique_ptr<Spine::AttachmentLoader> loader);

    int32_t FindAnimation(const StringT<char>& name) const;
    // A shared empty record when out of range.
    const AnimationRecord& GetAnimation(int32_t index) const;
    int32_t FindSkin(const StringT<char>& name) const;
    const SkinRecord& GetSkin(int32_t index) const;
    const std::vector<AnimationRecord>& GetAnimations() const { return m_animations; }

    // The reference lives as long as the asset's data.
    TextureReference* AddTextureReference(const StringT<char>& attachmentName, const StringT<char>& imagePath);
    // The sub-texture when Loaded; starts loading it (by the image path) when
    // the reference holds none, or one that is Unloaded or Failed.
    std::shared_ptr<SubTexture> ResolveTextureReference(TextureReference& reference);
    void BindTextureReference(TextureReference& reference, std::shared_ptr<SubTexture> subTexture);
    const std::vector<std::unique_ptr<TextureReference>>& GetTextureReferences() const { return m_references; }

    void KeepDependencies(std::vector<std::shared_ptr<TextureAtlasRegistrar>> registrars);

    Spine::SkeletonData* GetSkeletonData() const { return m_data.get(); }
    Spine::AnimationStateData* GetAnimationStateData() const { return m_stateData.get(); }
    const RectF& GetBounds() const { return m_bounds; }

    // "Spine/" + name + ".json", or name + ".json" when the name starts so.
    static StringT<char> FilePathOf(const StringT<char>& name);

private:
    std::unique_ptr<Spine::SkeletonData> m_data;
    std::unique_ptr<Spine::AnimationStateData> m_stateData;
    std::unique_ptr<Spine::AttachmentLoader> m_loader;
    std::vector<AnimationRecord> m_animations;
    std::vector<SkinRecord> m_skins;
    RectF m_bounds;
    std::vector<std::unique_ptr<TextureReference>> m_references;
    std::vector<std::shared_ptr<TextureAtlasRegistrar>> m_kept;
};

}
