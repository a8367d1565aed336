#include "game/world/CreatureSkeletalAnimationProvider.h"

#include "engine/app/GameAppBase.h"
#include "engine/render/AttachedModel3D.h"
#include "engine/render/SkeletalAnimationDrawer.h"
#include "engine/resources/Model.h"
#include "engine/resources/SkeletalAnimation.h"
#include "engine/resources/SkeletalAnimationFrame.h"
#include "engine/resources/Skeleton.h"
#include "engine/resources/Texture.h"
#include "game/app/Game.h"
#include "game/level/CreatureSettings.h"
#include "game/level/LevelScreenBase.h"
#include "game/world/AttachedPrefab.h"
#include "game/world/CreatureResources3d.h"
#include "game/world/Model3DTransformProvider.h"

namespace Kest {

namespace {

LevelScreenBase* CurrentLevelScreen()
{
    Game* game = Game::GetInstance();
    return game ? game->GetLevelScreen() : nullptr;
}

}

CreatureSkeletalAnimationProvider::CreatureSkeletalAnimationProvider(
    std::unique_ptr<Model3DTransformProvider> transform, CreatureResources3d* resources,
    const CreatureSettings* settings)
    : CreatureAnimationProvider(settings ? settings->GetName() : StringT<char>())
    , m_transform(std::move(transform))
    , m_settings(settings)
    , m_resources(resources)
    , m_frame(std::make_unique<DefaultSkeletalAnimationFrame>())
{
}

CreatureSkeletalAnimationProvider::~CreatureSkeletalAnimationProvider()
{
    m_frame.reset();
    if (m_drawer)
        m_drawer->ClearAttachedObjects();
    m_attached.clear();
    m_drawer.reset();
    m_skeleton.reset();
}

StringT<char> CreatureSkeletalAnimationProvider::GetEntityName() const
{
    return m_transform ? m_transform->GetEntityName() : StringT<char>();
}

bool CreatureSkeletalAnimationProvider::ResourcesReady() const
{
    return m_resources && m_resources->GetState() == CreatureResources3d::Ready;
}

void CreatureSkeletalAnimationProvider::SetFrameSource(std::unique_ptr<SkeletalAnimationFrame> frame)
{
    m_frame = std::move(frame);
}

void CreatureSkeletalAnimationProvider::SelectResources()
{
    if (!ResourcesReady() || m_current.empty())
        return;
    m_animation = m_resources->GetAnimation(m_current);
    std::shared_ptr<Model> model = m_resources->GetModel(m_current);
    std::shared_ptr<Texture> texture = m_resources->GetTexture(m_current);
    if (model != m_model || texture != m_texture) {
        m_model = std::move(model);
        m_texture = std::move(texture);
        if (m_drawer)
            m_drawer->ClearAttachedObjects();
        m_attached.clear();
        m_drawer.reset();
        m_skeleton.reset();
    }
    if (!m_skeleton && m_model) {
        m_skeleton = std::make_unique<Skeleton>(m_model);
        m_drawer = std::make_unique<SkeletalAnimationDrawer>(m_skeleton.get());
        m_drawer->SetTexture(m_texture);
        // A name that became current before the resources were ready is set
        // up completely now: loop flag and attachments as for any other.
        if (!m_setUp) {
            m_looping = m_settings->IsLooping(m_current);
            RebuildAttachedObjects();
        }
    }
}

void CreatureSkeletalAnimationProvider::RebuildAttachedObjects()
{
    if (!ResourcesReady() || m_current.empty())
        return;
    if (m_drawer)
        m_drawer->ClearAttachedObjects();
    m_attached.clear();
    m_setUp = true;
    const CreatureAnimationEntry* entry = m_settings->FindAnimation(m_current);
    if (!entry)
        return;
    for (const AttachedModelDescription& description : entry->models) {
        if (!m_skeleton || !m_drawer)
            break;
        auto attached = std::make_unique<AttachedModel3D>(m_skeleton.get(), description);
        m_drawer->AddAttachedObject(attached.get());
        m_attached.push_back(std::move(attached));
    }
    for (const AttachedPrefabDescription& description : entry->prefabs) {
        if (!m_skeleton)
            break;
        m_attached.push_back(std::make_unique<AttachedPrefab>(m_skeleton.get(), description, m_transform.get()));
    }
}

AnimationDrawer* CreatureSkeletalAnimationProvider::ApplyRequestedAnimation()
{
    if (m_requested == m_current)
        return m_drawer.get();
    if (!m_settings || !m_settings->HasAnimation(m_requested))
        return m_drawer.get();
    m_current = m_requested;
    m_setUp = false;
    SelectResources();
    if (ResourcesReady() && !m_current.empty()) {
        m_looping = m_settings->IsLooping(m_current);
        RebuildAttachedObjects();
    }
    return m_drawer.get();
}

void CreatureSkeletalAnimationProvider::Update(float currentTime, float previousTime)
{
    if (!m_transform)
        return;
    const float visibility = m_transform->GetVisibility();
    if (!m_drawer && visibility == 0.0f)
        return;
    if (ApplyPendingAnimation()) {
        for (auto& object : m_attached)
            object->SetTime(currentTime);
    }
    if (!m_drawer) {
        SelectResources();
        if (!m_drawer)
            return;
    }
    float position[3];
    m_transform->GetPosition(position);
    const float scale = m_transform->GetScale() * (m_settings ? m_settings->Get3DScale() : 1.0f);
    const Matrix4 rotation = m_transform->GetRotation();
    LevelScreenBase* level = CurrentLevelScreen();
    GameAppBase* app = GameAppBase::Instance();
    if (level && app && app->GetWindow() && level->HasActiveViewAnchor()) {
        const PointF anchor = level->LevelToView(level->GetViewAnchor()->GetPoint());
        float x = anchor.x, y = anchor.y, z = 0.0f;
        level->SubtractViewOffset(x, y, z);
        position[0] += x;
        position[1] += y;
        position[2] += z;
    }
    if (level) {
        m_drawer->SetTransformAndViewport(position, rotation, scale, level->GetVisibleLevelRect());
    } else {
        // Without a level there is no view to fit; the placement still follows.
        m_drawer->SetTransform(position, rotation, scale);
    }
    if (m_skeleton && m_animation && m_frame && m_animation->GetFrameCount() > 0) {
        m_frame->Update(*m_animation, previousTime, currentTime, m_loop, m_speed);
        m_skeleton->ApplyAnimation(*m_animation, *m_frame);
        m_skeleton->FireEvents(*m_animation, *m_frame, *this);
        m_lastFrame = m_frame->GetFrameIndex();
    }
    for (auto& object : m_attached)
        object->UpdateTransform(m_drawer->GetWorldMatrix(), visibility, m_drawer->drawMode, m_drawer->modeColor);
}

void CreatureSkeletalAnimationProvider::Notify(const SkeletalEvent& event)
{
    const CreatureAnimationEvent copy { event.name, event.frame };
    m_listeners.Notify([&](AnimationEventsListener& listener) { listener.OnAnimationEvent(*this, copy); });
}

void CreatureSkeletalAnimationProvider::OnAnimationEvent(const SkeletalAnimation&, const SkeletalEvent& event)
{
    Notify(event);
}

void CreatureSkeletalAnimationProvider::FireEventsAt(const StringT<char>& name, float time)
{
    if (!m_animation || !m_frame || name != m_current)
        return;
    m_frame->Update(*m_animation, time, time, m_loop, m_speed);
    const int32_t frame = m_frame->GetFrameIndex();
    // Held: a listener may switch the animation.
    const std::shared_ptr<SkeletalAnimation> animation = m_animation;
    for (const SkeletalEvent& event : animation->GetEvents()) {
        if (m_lastFrame < event.frame && event.frame <= frame)
            Notify(event);
    }
}

bool CreatureSkeletalAnimationProvider::HasAnimation(const StringT<char>& name) const
{
    return m_settings && m_settings->HasAnimation(name);
}

float CreatureSkeletalAnimationProvider::GetAnimationDuration(const StringT<char>& name) const
{
    if (!ResourcesReady())
        return 0.0f;
    const std::shared_ptr<SkeletalAnimation> animation = m_resources->GetAnimation(name);
    return animation ? animation->GetDuration() : 0.0f;
}

void CreatureSkeletalAnimationProvider::SetAttachedObjectsTime(float seconds)
{
    for (auto& object : m_attached)
        object->SetTime(seconds);
}

}
