#pragma once

#include "engine/resources/SkeletonAnimatorListener.h"
#include "game/world/CreatureAnimationProvider.h"

#include <memory>
#include <vector>

namespace Kest {

class AttachedObject;
class CreatureResources3d;
class CreatureSettings;
class Model;
class Model3DTransformProvider;
class SkeletalAnimation;
class SkeletalAnimationDrawer;
class SkeletalAnimationFrame;
class Skeleton;
class Texture;

// The animation provider of a figure drawn as a skinned 3D model: picks the
// model, texture and animation of the current name from the creature's
// shared resources, keeps a skeleton and drawer for them, places the drawer
// from the figure's transform and the level's view, steps the skeleton and
// keeps the objects attached to its joints in step.
class CreatureSkeletalAnimationProvider : public CreatureAnimationProvider, public SkeletonAnimatorListener {
    KEST_METAINFO(CreatureSkeletalAnimationProvider, CreatureAnimationProvider)
public:
    CreatureSkeletalAnimationProvider(std::unique_ptr<Model3DTransformProvider> transform,
                                      CreatureResources3d* resources, const CreatureSettings* settings);
    ~CreatureSkeletalAnimationProvider() override;

    StringT<char> GetEntityName() const override;
    void Update(float currentTime, float previousTime) override;
    bool HasAnimation(const StringT<char>& name) const override;
    float GetAnimationDuration(const StringT<char>& name) const override;
    bool IsLooping() const override { return m_looping; }
    int32_t GetCurrentFrame() const override { return m_lastFrame; }
    void FireEventsAt(const StringT<char>& name, float time) override;
    void SetAttachedObjectsTime(float seconds) override;
    AnimationDrawer* ApplyRequestedAnimation() override;

    void SetFrameSource(std::unique_ptr<SkeletalAnimationFrame> frame);

    void OnAnimationEvent(const SkeletalAnimation& animation, const SkeletalEvent& event) override;

    const StringT<char>& GetCurrentName() const { return m_current; }
    Skeleton* GetSkeleton() const { return m_skeleton.get(); }
    SkeletalAnimationDrawer* GetSkeletalDrawer() const { return m_drawer.get(); }
    const std::vector<std::unique_ptr<AttachedObject>>& GetAttachedObjects() const { return m_attached; }

private:
    bool ResourcesReady() const;
    void SelectResources();
    void RebuildAttachedObjects();
    void Notify(const SkeletalEvent& event);

    std::unique_ptr<Model3DTransformProvider> m_transform;
    const CreatureSettings* m_settings { nullptr };
    CreatureResources3d* m_resources { nullptr };
    bool m_looping { true };
    StringT<char> m_current;
    std::shared_ptr<SkeletalAnimation> m_animation;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<Model> m_model;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<SkeletalAnimationDrawer> m_drawer;
    std::unique_ptr<SkeletalAnimationFrame> m_frame;
    std::vector<std::unique_ptr<AttachedObject>> m_attached;
    int32_t m_lastFrame { -1 };
    // The current name's loop flag and attachments are in place.
    bool m_setUp { true };
};

}
