#include "game/world/ParticleEffectEntity.h"

#include "engine/json/JsonHelper.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleEffectDrawable.h"
#include "game/level/LevelScreenBase.h"

#include <cmath>

namespace Kest {

namespace {

JsonHelper Helper(const JsonObjectCollection& json)
{
    return JsonHelper(const_cast<JsonObjectCollection*>(&json));
}

}

ParticleEffectEntity::ParticleEffectEntity()
    : LevelEntity(EntityKind)
{
    m_positionGetter = [this]() { return GetOriginPosition(); };
    m_positionSetter = [this](const PointF& position) { SetOriginPosition(position); };
    m_interpolator = [](const PointF& from, const PointF& to, float t) {
        return PointF { EaseInOut(from.x, to.x, t), EaseInOut(from.y, to.y, t) };
    };
}

ParticleEffectEntity::~ParticleEffectEntity() = default;

float ParticleEffectEntity::EaseInOut(float a, float b, float t)
{
    const float d = 2.0f * t;
    const float e = (b - a) / 2.0f;
    if (d < 1.0f)
        return a + e * d * d;
    return a - e * ((d - 1.0f) * (d - 3.0f) - 1.0f);
}

void ParticleEffectEntity::SetEffect(const StringT<char>& name)
{
    ParticleEffect::ForEachEmitter(name, "ISLAND");
    ParticleEffect* effect = ParticleEffect::Find(name);
    if (!effect || (m_drawable && m_drawable->GetEffect() == effect))
        return;
    m_drawable = ParticleEffectDrawable::Create(effect);
    m_drawable->StopEmitting();
    m_emitting = false;
}

void ParticleEffectEntity::StartEmitting()
{
    if (!m_drawable)
        return;
    m_drawable->ResumeEmitting();
    m_emitting = true;
}

void ParticleEffectEntity::StopEmitting()
{
    if (!m_drawable)
        return;
    m_drawable->StopEmitting();
    m_emitting = false;
}

void ParticleEffectEntity::MoveTo(const PointF& point, float seconds)
{
    m_moveTarget = point;
    const PointF current = GetOriginPosition();
    const float dx = point.x - current.x;
    const float dy = point.y - current.y;
    if (std::sqrt(dx * dx + dy * dy) < JumpDistance) {
        // Only the position fields: a jump is no movement.
        m_origin = point;
        return;
    }
    m_moveStart = m_positionGetter();
    m_moveEnd = point;
    m_moveTimer.SetDurationMs(static_cast<int64_t>(seconds * 1000.0f));
    m_moving = true;
    m_moveFinished = false;
    m_moveTimer.SetElapsed(0.0f);
}

void ParticleEffectEntity::OnUpdate(float dt)
{
    LevelEntity::OnUpdate(dt);
    if (m_drawable)
        m_drawable->Update(dt);
    if (m_emitting) {
        if (m_emitTimeLeft > 0.0f)
            m_emitTimeLeft -= dt;
        if (!m_emitForever && m_emitTimeLeft <= 0.0f) {
            if (m_drawable)
                m_drawable->StopEmitting();
            m_emitting = false;
        }
    }
    if (m_removeWhenFinished && m_drawable && !m_drawable->IsAlive()) {
        m_drawable.reset();
        // The level may destroy the entity here: nothing of it is touched after.
        if (LevelScreenBase* level = GetLevel())
            level->RemoveEntity(this, true);
        return;
    }
    if (m_moving && !m_moveFinished && m_positionGetter && m_positionSetter && m_interpolator) {
        if (m_moveTimer.IsExpired()) {
            m_moving = false;
            m_moveFinished = true;
            m_positionSetter(m_moveEnd);
            if (m_arrivalListener)
                m_arrivalListener->OnArrived(this);
        } else {
            m_positionSetter(m_interpolator(m_moveStart, m_moveEnd, m_moveTimer.GetProgress()));
        }
    }
}

void ParticleEffectEntity::PlaceInRenderLayers()
{
    LevelScreenBase* level = GetLevel();
    if (!level)
        return;
    const PointF square = level->ScreenToGrid(m_origin.x, m_origin.y);
    ShowFloatingEffect(square.x, square.y, 0.0f, 0.0f, m_layer);
}

void ParticleEffectEntity::DrawEntity(Canvas& canvas)
{
    if (!m_drawable)
        return;
    const float unused = -1.0f;
    m_drawable->Draw(canvas, &unused, GetWidth() / 2.0f, GetHeight() / 2.0f);
}

bool ParticleEffectEntity::LoadFromPrefab(const JsonObjectCollection& prefab, const JsonObjectCollection& state)
{
    m_loadedFromPrefab = true;
    const JsonHelper prefabValues = Helper(prefab);
    const JsonHelper stateValues = Helper(state);
    const float y = stateValues.GetFloat("y", prefabValues.GetFloat("y", 0.0f));
    const float x = stateValues.GetFloat("x", prefabValues.GetFloat("x", 0.0f));
    SetOriginPosition(x, y);
    SetEffect(prefabValues.GetStringOr("fxName", StringT<char>()));
    m_emitForever = true;
    m_removeWhenFinished = false;
    m_layer = 1;
    if (stateValues.GetBool("isEmitting", false) && m_drawable) {
        m_drawable->ResumeEmitting();
        m_emitting = true;
    }
    return LevelEntity::LoadFromPrefab(prefab, state);
}

bool ParticleEffectEntity::ShouldSave() const
{
    return m_loadedFromPrefab && m_emitting;
}

void ParticleEffectEntity::Save(JsonObjectCollection& json) const
{
    // A moving entity is saved where it is going.
    const bool hasTarget = m_moveTarget.x != 0.0f || m_moveTarget.y != 0.0f;
    const PointF position = hasTarget ? m_moveTarget : m_origin;
    JsonHelper values = Helper(json);
    values.SetFloat("x", position.x);
    values.SetFloat("y", position.y);
    values.SetBool("isEmitting", m_emitting);
    LevelEntity::Save(json);
}

}
