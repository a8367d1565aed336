#include "engine/render/SpineSkeleton.h"

#include "engine/render/Canvas.h"
#include "engine/resources/SpineRuntime.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

#include <algorithm>

namespace Kest {

namespace {

const uint16_t kQuadTriangles[6] = { 0, 1, 2, 2, 3, 0 };

uint8_t Channel(float tint, float a, float b, float c)
{
    const float value = tint * a * b * c;
    if (!(value > 0.0f))
        return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(value);
}

Color Combine(uint32_t tint, const Spine::Color& attachment, const Spine::Color& slot, const Spine::Color& skeleton)
{
    Color color;
    color.r = Channel(static_cast<float>(tint & 0xFFu), attachment.r, slot.r, skeleton.r);
    color.g = Channel(static_cast<float>((tint >> 8) & 0xFFu), attachment.g, slot.g, skeleton.g);
    color.b = Channel(static_cast<float>((tint >> 16) & 0xFFu), attachment.b, slot.b, skeleton.b);
    color.a = Channel(static_cast<float>(tint >> 24), attachment.a, slot.a, skeleton.a);
    return color;
}

}

SpineSkeleton::SpineSkeleton(std::shared_ptr<SpineAsset> asset)
    : m_asset(std::move(asset))
{
    if (!m_asset || !m_asset->GetSkeletonData())
        return;
    m_skeleton = std::make_unique<Spine::Skeleton>(*m_asset->GetSkeletonData());
    m_skeleton->flipY = true;
    m_skeleton->SetToSetupPose();
    m_worldDirty = true;
    m_bounds = m_asset->GetBounds();
    m_clipper = std::make_unique<Spine::SkeletonClipping>();
}

SpineSkeleton::~SpineSkeleton()
{
    m_clipper.reset();
    m_skeleton.reset();
    m_asset.reset();
}

void SpineSkeleton::ResetToSetupPose()
{
    if (!m_skeleton)
        return;
    m_skeleton->SetToSetupPose();
    m_worldDirty = true;
    m_bounds = m_asset->GetBounds();
}

void SpineSkeleton::SetSkin(Spine::Skin* skin)
{
    if (m_skeleton)
        m_skeleton->SetSkin(skin);
}

void SpineSkeleton::UpdateWorldTransform()
{
    if (!m_skeleton)
        return;
    m_skeleton->UpdateWorldTransform();
    m_worldDirty = false;
}

void SpineSkeleton::EnsureWorldTransform()
{
    if (m_worldDirty && m_skeleton) {
        m_skeleton->UpdateWorldTransform();
        m_worldDirty = false;
    }
}

void SpineSkeleton::ApplyAnimation(const SpineAsset::AnimationRecord& record, float lastTime, float time, bool loop)
{
    if (!m_skeleton || !record.animation)
        return;
    record.animation->Apply(*m_skeleton, lastTime, time, loop, nullptr, 1.0f, Spine::MixPose::Setup);
    m_worldDirty = true;
    m_bounds = record.bounds;
}

RectF SpineSkeleton::GetBounds()
{
    if (!m_skeleton)
        return {};
    EnsureWorldTransform();
    float x = 0, y = 0, w = 0, h = 0;
    Spine::ComputeBounds(*m_skeleton, x, y, w, h, m_world);
    return { x, y, w, h };
}

void SpineSkeleton::Draw(Canvas& canvas, float x, float y, uint32_t tint)
{
    if (!m_skeleton)
        return;
    EnsureWorldTransform();
    bool blended = false;
    for (Spine::Slot* slot : m_skeleton->GetDrawOrder()) {
        Spine::Attachment* attachment = slot->GetAttachment();
        if (!attachment) {
            m_clipper->ClipEnd(*slot);
            continue;
        }
        switch (slot->data.blendMode) {
        case Spine::BlendMode::Additive:
            canvas.SetBlendMode(2);
            blended = true;
            break;
        case Spine::BlendMode::Multiply:
            canvas.SetBlendMode(3);
            blended = true;
            break;
        default:
            canvas.SetBlendMode(1);
            break;
        }
        switch (attachment->GetType()) {
        case Spine::AttachmentType::Region: {
            auto& region = static_cast<Spine::RegionAttachment&>(*attachment);
            const Color color = Combine(tint, region.color, slot->color, m_skeleton->color);
            if (color.a != 0) {
                m_world.resize(8);
                region.ComputeWorldVertices(slot->bone, m_world.data(), 0, 2);
                DrawAttachment(canvas, region, m_world.data(), 4, region.uvs, kQuadTriangles, 2, color, x, y);
            }
            break;
        }
        case Spine::AttachmentType::Mesh:
        case Spine::AttachmentType::LinkedMesh: {
            auto& mesh = static_cast<Spine::MeshAttachment&>(*attachment);
            const Color color = Combine(tint, mesh.color, slot->color, m_skeleton->color);
            if (color.a != 0 && !mesh.uvs.empty()) {
                m_world.resize(static_cast<size_t>(mesh.worldVerticesLength));
                mesh.ComputeWorldVertices(*slot, 0, mesh.worldVerticesLength, m_world.data(), 0, 2);
                DrawAttachment(canvas, mesh, m_world.data(), mesh.worldVerticesLength / 2, mesh.uvs.data(),
                               mesh.triangles.data(), static_cast<int32_t>(mesh.triangles.size() / 3), color, x, y);
            }
            break;
        }
        case Spine::AttachmentType::Clipping:
            m_clipper->ClipStart(*slot, static_cast<Spine::ClippingAttachment&>(*attachment));
            continue;
        default:
            break;
        }
        m_clipper->ClipEnd(*slot);
    }
    m_clipper->ClipEnd();
    if (blended)
        canvas.SetBlendMode(1);
}

void SpineSkeleton::DrawAttachment(Canvas& canvas, Spine::Attachment& attachment, const float* world,
                                   int32_t vertexCount, const float* uvs, const uint16_t* triangles,
                                   int32_t triangleCount, Color color, float x, float y)
{
    auto* reference = static_cast<SpineAsset::TextureReference*>(attachment.rendererObject);
    if (!reference)
        return;
    const std::shared_ptr<SubTexture> subTexture = m_asset->ResolveTextureReference(*reference);
    if (!subTexture || !subTexture->GetTexture())
        return;
    if (m_clipper->IsClipping()) {
        m_clipper->ClipTriangles(world, triangles, triangleCount, uvs);
        const auto& clippedTriangles = m_clipper->GetClippedTriangles();
        if (clippedTriangles.empty())
            return;
        world = m_clipper->GetClippedVertices().data();
        uvs = m_clipper->GetClippedUVs().data();
        vertexCount = static_cast<int32_t>(m_clipper->GetClippedVertices().size() / 2);
        triangles = clippedTriangles.data();
        triangleCount = static_cast<int32_t>(clippedTriangles.size() / 3);
    }
    const RectI& page = subTexture->GetPageRect();
    m_vertices.resize(static_cast<size_t>(vertexCount));
    for (int32_t i = 0; i < vertexCount; ++i) {
        VERTEX_XYZ_C_UV& v = m_vertices[static_cast<size_t>(i)];
        v.x = x + world[i * 2];
        v.y = y + world[i * 2 + 1];
        v.z = 0.0f;
        v.color = color;
        v.u = uvs[i * 2] * static_cast<float>(page.width) + static_cast<float>(page.x);
        v.v = uvs[i * 2 + 1] * static_cast<float>(page.height) + static_cast<float>(page.y);
    }
    m_indices.assign(triangles, triangles + triangleCount * 3);
    canvas.DrawTexturedMesh(subTexture->GetTexture(), m_indices.data(), static_cast<int32_t>(m_indices.size()),
                            m_vertices.data(), vertexCount);
}

}
