#pragma once

#include "engine/render/ParticleTrailTarget.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace Kest {

class ParticleEffect;
class ParticleEffectDrawable;

// Plays one particle effect inside the widget tree (dialogs, HUD, panels).
// It draws the effect at its own origin, is the target its trails follow, and
// once its particles have ended it removes itself through deferred deletion.
class ParticleEffectWidget : public UIWidget, public ParticleTrailTarget {
    KEST_METAINFO(ParticleEffectWidget, UIWidget)
public:
    // The effect is required.
    explicit ParticleEffectWidget(ParticleEffect* effect);
    ~ParticleEffectWidget() override;

    // The base update does not run: the widget only plays its effect.
    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void PropagateAlpha(float alpha) override;

    PointF GetTrailPosition() const override;

    void StopEmitting(bool removeWhenFinished);
    // Also makes the widget remove itself once the effect is over.
    void ResumeEmitting();
    // Stops emission on the first update that brings the countdown below 0.
    void StopAfter(float seconds);
    // One-shot emitters fire again.
    void Restart();
    void Pause();
    void Unpause();
    bool IsPaused() const;
    void SetOffset(float x, float y);
    ParticleEffect* GetEffect() const;

    ParticleEffectDrawable& GetDrawable() const { return *m_drawable; }
    bool GetRemoveWhenFinished() const { return m_removeWhenFinished; }

private:
    std::unique_ptr<ParticleEffectDrawable> m_drawable;
    bool m_removeWhenFinished { true };
    bool m_stopTimerArmed { false };
    float m_stopTimer { 0.0f };
};

}
