#include "engine/ui/PulseTween.h"

#include "engine/time/TimeSpan.h"
#include "engine/ui/EasingFunctions.h"

namespace Kest {

namespace {

// One length per leg so that either can be tuned without the other.
const TimeSpan& RiseDuration()
{
    static const TimeSpan span = TimeSpan::FromSeconds(0.1f);
    return span;
}

const TimeSpan& FallDuration()
{
    static const TimeSpan span = TimeSpan::FromSeconds(0.1f);
    return span;
}

}

void PulseTween::Bind(std::function<float()> getter, std::function<void(float)> setter)
{
    m_fallTween.SetAccessors(getter, setter);
    m_fallTween.SetInterpolator(&EasingFunctions::FloatLinear);
    m_riseTween.SetAccessors(std::move(getter), std::move(setter));
    m_riseTween.SetInterpolator(&EasingFunctions::FloatLinear);
    // The fall starts from the value the rise left, read back through the getter.
    m_riseTween.SetOnFinish([this] { m_fallTween.Start(RestValue, FallDuration()); });
}

void PulseTween::Start()
{
    m_fallTween.Stop();
    m_riseTween.Stop();
    m_riseTween.Start(PeakValue, RiseDuration());
}

bool PulseTween::IsRunning() const
{
    return m_riseTween.IsRunning() || m_fallTween.IsRunning();
}

void PulseTween::Update()
{
    m_riseTween.Update();
    m_fallTween.Update();
}

}
