#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/VertexFormats.h"
#include "engine/resources/SpineAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class Canvas;

namespace Spine {
class Attachment;
class Skeleton;
class SkeletonClipping;
class Skin;
}

// One posable, drawable instance of a shared Spine asset. Its y axis points
// down like the canvas's. An asset without data gives an empty skeleton that
// draws nothing and measures (0, 0, 0, 0).
class SpineSkeleton {
public:
    explicit SpineSkeleton(std::shared_ptr<SpineAsset> asset);
    ~SpineSkeleton();
    SpineSkeleton(const SpineSkeleton&) = delete;
    SpineSkeleton& operator=(const SpineSkeleton&) = delete;

    void ResetToSetupPose();
    void SetSkin(Spine::Skin* skin);
    void UpdateWorldTransform();
    // The animation at that time with full weight, no mixing and no events;
    // its bounds become the skeleton's.
    void ApplyAnimation(const SpineAsset::AnimationRecord& record, float lastTime, float time, bool loop);
    // The box of the current pose's region and mesh vertices, with the origin.
    RectF GetBounds();
    // tint: red in bits 0..7, green 8..15, blue 16..23, alpha 24..31.
    void Draw(Canvas& canvas, float x, float y, uint32_t tint = 0xFFFFFFFFu);

    void MarkPoseChanged() { m_worldDirty = true; }
    const std::shared_ptr<SpineAsset>& GetAsset() const { return m_asset; }
    Spine::Skeleton* GetRuntime() const { return m_skeleton.get(); }
    const RectF& GetStoredBounds() const { return m_bounds; }

private:
    void EnsureWorldTransform();
    void DrawAttachment(Canvas& canvas, Spine::Attachment& attachment, const float* world, int32_t vertexCount,
                        const float* uvs, const uint16_t* triangles, int32_t triangleCount, Color color, float x,
                        float y);

    std::shared_ptr<SpineAsset> m_asset;
    RectF m_bounds;
    bool m_worldDirty { false };
    std::unique_ptr<Spine::Skeleton> m_skeleton;
    std::unique_ptr<Spine::SkeletonClipping> m_clipper;
    // Scratch kept between draws, so drawing allocates nothing once grown.
    std::vector<float> m_world;
    std::vector<VERTEX_XYZ_C_UV> m_vertices;
    std::vector<uint16_t> m_indices;
};

}
