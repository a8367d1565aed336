#include "engine/render/SkeletalAnimationDrawer.h"

#include "engine/render/AttachedObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasState.h"
#include "engine/render/SkinnedEffect.h"
#include "engine/render/View3dSettings.h"
#include "engine/resources/Model.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/Texture.h"

#include <cmath>

namespace Kest {

namespace {

constexpr float DegreesToRadians = 0.017453292f;

// The blend state that canvas blend kind 0 selects.
const uint32_t kModelBlend = CanvasBlend::Off;

Matrix4 Scaling(float s)
{
    Matrix4 m;
    m.At(0, 0) = s;
    m.At(1, 1) = s;
    m.At(2, 2) = s;
    return m;
}

Matrix4 Translation(float x, float y, float z)
{
    Matrix4 m;
    m.At(3, 0) = x;
    m.At(3, 1) = y;
    m.At(3, 2) = z;
    return m;
}

Matrix4 Product(const Matrix4& a, const Matrix4& b)
{
    Matrix4 result;
    Matrix4::Multiply(result, a, b);
    return result;
}

}

SkeletalAnimationDrawer::SkeletalAnimationDrawer(Skeleton* skeleton)
    : m_skeleton(skeleton)
    , m_effect(std::make_unique<SkinnedEffect>())
{
    m_effect->SetCullMode(0);
    m_effect->SetDepthTest(true);
    m_effect->SetDepthWrite(true);
    m_effect->SetBlendState(&kModelBlend);
    m_effect->SetNormalizedTexcoords(1);
}

SkeletalAnimationDrawer::~SkeletalAnimationDrawer() = default;

void SkeletalAnimationDrawer::SetTexture(const std::shared_ptr<Texture>& texture)
{
    if (texture && m_effect)
        m_effect->SetTexture(texture);
}

void SkeletalAnimationDrawer::SetTransform(const float position[3], const Matrix4& rotation, float scale)
{
    m_world = Product(Product(rotation, Scaling(scale)), Translation(position[0], -position[1], position[2]));
}

void SkeletalAnimationDrawer::SetTransformAndViewport(const float position[3], const Matrix4& rotation, float scale,
                                                      const RectF& rect)
{
    SetTransform(position, rotation, scale);
    SetViewport(rect.x, rect.y, rect.width, rect.height);
}

void SkeletalAnimationDrawer::SetViewport(float x, float y, float w, float h)
{
    const View3dSettings& settings = View3dSettings::Shared();
    const float a = settings.angleZ * DegreesToRadians;
    const float b = settings.angleX * DegreesToRadians;
    Matrix4 rz;
    rz.At(0, 0) = std::cos(a);
    rz.At(0, 1) = std::sin(a);
    rz.At(1, 0) = -std::sin(a);
    rz.At(1, 1) = std::cos(a);
    Matrix4 rx;
    rx.At(1, 1) = std::cos(b);
    rx.At(1, 2) = std::sin(b);
    rx.At(2, 1) = -std::sin(b);
    rx.At(2, 2) = std::cos(b);
    Matrix4 view = Product(Product(Scaling(settings.scale), rz), rx);
    for (float& element : view.m)
        element = std::round(element);

    Matrix4 inverse;
    Matrix4::Invert(inverse, view);
    const float cx = x + w / 2;
    const float cy = y + h / 2;
    auto I = [&](int row, int column) { return inverse.At(row, column); };
    const float z0 = -0.5f
        * ((cx * I(0, 2) + (y + h) * I(1, 2) - 4000.0f * I(2, 2) + I(3, 2))
           + (cx * I(0, 2) + y * I(1, 2) + 4000.0f * I(2, 2) + I(3, 2)));
    m_view = Product(view, Translation(-cx, cy, z0));

    const float hw = std::fabs(w / 2);
    const float hh = std::fabs(h / 2);
    Matrix4 projection;
    for (float& element : projection.m)
        element = 0.0f;
    projection.At(0, 0) = 2.0f / (2.0f * hw);
    projection.At(1, 1) = 2.0f / (2.0f * hh);
    projection.At(2, 2) = -0.000125f;
    projection.At(3, 2) = 0.5f;
    projection.At(3, 3) = 1.0f;
    m_projection = projection;
}

void SkeletalAnimationDrawer::Draw(Canvas* canvas, void*)
{
    if (!canvas)
        return;
    canvas->Set3DProjection(m_projection);
    canvas->Set3DView(m_view);
    DrawModel(*canvas);
    for (AttachedObject* object : m_attached)
        object->DrawAttached(*canvas);
}

void SkeletalAnimationDrawer::DrawModel(Canvas& canvas)
{
    if (!m_effect || !m_skeleton || !m_skeleton->GetModel())
        return;
    const Model& model = *m_skeleton->GetModel();
    m_effect->SetColorKind(drawMode);
    m_effect->SetOverlayColor(modeColor);
    m_effect->SetBoneSource(m_skeleton);
    canvas.Draw3D(m_effect.get(), model.GetVertexBuffer(), model.GetIndexBuffer(), m_world);
}

}
