#pragma once

#include "engine/render/AnimationDrawer.h"
#include "engine/render/Matrix4.h"

#include <memory>
#include <vector>

namespace Kest {

class AttachedObject;
class Skeleton;
class SkinnedEffect;
class Texture;

// Draws one skeleton's skinned mesh through the canvas, placed at a level
// position under the shared 3D view, and the objects attached to its joints.
class SkeletalAnimationDrawer : public AnimationDrawer {
    KEST_METAINFO(SkeletalAnimationDrawer, AnimationDrawer)
public:
    explicit SkeletalAnimationDrawer(Skeleton* skeleton);
    ~SkeletalAnimationDrawer() override;

    void SetTexture(const std::shared_ptr<Texture>& texture);
    void SetWorldMatrix(const Matrix4& world) { m_world = world; }
    // World = rotation x uniform scale x translation to (x, -y, z).
    void SetTransform(const float position[3], const Matrix4& rotation, float scale);
    // Centres the visible level rectangle on the view axis.
    void SetViewport(float x, float y, float width, float height);
    void SetTransformAndViewport(const float position[3], const Matrix4& rotation, float scale, const RectF& rect);

    // Not owned; forgotten, never deleted, by ClearAttachedObjects.
    void AddAttachedObject(AttachedObject* object) { m_attached.push_back(object); }
    void ClearAttachedObjects() { m_attached.clear(); }

    RectF GetBounds() const override { return { -25.0f, -60.0f, 50.0f, 70.0f }; }
    void Draw(Canvas* canvas, void* extra) override;
    void DrawAt(Canvas* canvas, float x, float y, void* extra) override { Draw(canvas, extra); }
    // The skinned mesh alone.
    void DrawModel(Canvas& canvas);

    Skeleton* GetSkeleton() const { return m_skeleton; }
    SkinnedEffect* GetEffect() const { return m_effect.get(); }
    const Matrix4& GetWorldMatrix() const { return m_world; }
    const Matrix4& GetViewMatrix() const { return m_view; }
    const Matrix4& GetProjectionMatrix() const { return m_projection; }
    const std::vector<AttachedObject*>& GetAttachedObjects() const { return m_attached; }

private:
    Skeleton* m_skeleton { nullptr };
    std::unique_ptr<SkinnedEffect> m_effect;
    Matrix4 m_world;
    Matrix4 m_projection;
    Matrix4 m_view;
    std::vector<AttachedObject*> m_attached;
};

}
