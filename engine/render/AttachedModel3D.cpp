#include "engine/render/AttachedModel3D.h"

#include "engine/render/SkeletalAnimationDrawer.h"
#include "engine/render/SkinnedEffect.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/SkeletonAnimator.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/resources/Texture.h"

namespace Kest {

AttachedModel3D::AttachedModel3D(Skeleton* carrier, const AttachedModelDescription& description)
    : AttachedObject(carrier, description.joint, description.offset)
{
    std::shared_ptr<Model> model = description.model.empty() ? nullptr : Model::Get(description.model);
    std::shared_ptr<Texture> texture;
    if (!description.texture.empty())
        texture = std::dynamic_pointer_cast<Texture>(
            T3ResourceManager::Instance().GetResource(Texture::StaticMetainfo(), description.texture));
    std::shared_ptr<SkeletalAnimation> animation =
        description.animation.empty() ? nullptr : SkeletalAnimation::Get(description.animation);
    m_skeleton = std::make_unique<Skeleton>(model);
    m_drawer = std::make_unique<SkeletalAnimationDrawer>(m_skeleton.get());
    if (m_drawer->GetEffect() && texture)
        m_drawer->SetTexture(texture);
    if (animation) {
        m_animator = std::make_unique<SkeletonAnimator>(m_skeleton.get());
        m_animator->Play(animation, true);
    }
}

AttachedModel3D::~AttachedModel3D()
{
    m_animator.reset();
    m_drawer.reset();
    m_skeleton.reset();
}

void AttachedModel3D::SetTime(float seconds)
{
    if (m_animator)
        m_animator->SetTime(seconds);
}

void AttachedModel3D::DrawAttached(Canvas& canvas)
{
    if (m_drawer && m_drawer->GetEffect() && !m_skeleton->GetJoints().empty())
        m_drawer->DrawModel(canvas);
}

void AttachedModel3D::ApplyTransform(const Matrix4& world, float, int32_t drawMode, uint32_t modeColor)
{
    if (!m_drawer)
        return;
    if (m_animator)
        m_animator->Update();
    m_drawer->drawMode = drawMode;
    m_drawer->modeColor = modeColor;
    m_drawer->SetWorldMatrix(world);
}

}
