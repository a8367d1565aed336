#include "engine/ui/ParticleEffectWidget.h"

#include "engine/render/ParticleEffectDrawable.h"
#include "engine/ui/WidgetDeletionManager.h"

namespace Kest {

ParticleEffectWidget::ParticleEffectWidget(ParticleEffect* effect)
    : m_drawable(ParticleEffectDrawable::Create(effect))
{
    m_drawable->SetTarget(this);
}

ParticleEffectWidget::~ParticleEffectWidget() = default;

void ParticleEffectWidget::OnUpdate(float dt)
{
    m_drawable->SetAlpha(GetEffectiveAlpha());
    m_drawable->Update(dt);
    if (m_stopTimerArmed) {
        m_stopTimer -= dt;
        if (m_stopTimer < 0.0f) {
            m_drawable->StopEmitting();
            m_stopTimerArmed = false;
        }
    }
    if (m_removeWhenFinished && !m_drawable->IsAlive())
        WidgetDeletionManager::ScheduleDelete(this);
}

void ParticleEffectWidget::OnDraw(Canvas& canvas)
{
    const float unused = -1.0f;
    m_drawable->Draw(canvas, &unused, 0.0f, 0.0f);
}

void ParticleEffectWidget::PropagateAlpha(float alpha)
{
    UIWidget::PropagateAlpha(alpha);
    m_drawable->SetAlpha(GetEffectiveAlpha());
}

PointF ParticleEffectWidget::GetTrailPosition() const
{
    const WidgetContainer* parent = GetParent();
    return parent ? parent->LocalToScreen(GetX(), GetY()) : PointF {};
}

void ParticleEffectWidget::StopEmitting(bool removeWhenFinished)
{
    m_removeWhenFinished = removeWhenFinished;
    m_drawable->StopEmitting();
}

void ParticleEffectWidget::ResumeEmitting()
{
    m_removeWhenFinished = true;
    m_drawable->ResumeEmitting();
}

void ParticleEffectWidget::StopAfter(float seconds)
{
    m_stopTimer = seconds;
    m_stopTimerArmed = true;
}

void ParticleEffectWidget::Restart()
{
    m_drawable->Restart();
}

void ParticleEffectWidget::Pause()
{
    m_drawable->SetPaused(true);
}

void ParticleEffectWidget::Unpause()
{
    m_drawable->SetPaused(false);
}

bool ParticleEffectWidget::IsPaused() const
{
    return m_drawable->IsPaused();
}

void ParticleEffectWidget::SetOffset(float x, float y)
{
    m_drawable->SetOffset(x, y);
}

ParticleEffect* ParticleEffectWidget::GetEffect() const
{
    return m_drawable->GetEffect();
}

}
