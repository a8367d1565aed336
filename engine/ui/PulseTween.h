#pragma once

#include "engine/time/PropertyAnimator.h"

#include <functional>

namespace Kest {

// The "pop" of a pressed button: drives one value (typically a scale) up to
// 1.5 and back down to 1.0, each leg a linear tenth of a second on the
// application clock. The owner binds the value once, starts the pulse on a
// press and calls Update every frame. Owned by value; not copyable because the
// rise hands over to the fall through a callback that points at this object.
class PulseTween {
public:
    static constexpr float PeakValue = 1.5f;
    static constexpr float RestValue = 1.0f;

    PulseTween() = default;
    PulseTween(const PulseTween&) = delete;
    PulseTween& operator=(const PulseTween&) = delete;

    // Both legs read and write the value through these.
    void Bind(std::function<float()> getter, std::function<void(float)> setter);
    // Rises from wherever the value is now, also in the middle of a pulse.
    void Start();
    bool IsRunning() const;
    void Update();

private:
    PropertyAnimator m_riseTween;
    PropertyAnimator m_fallTween;
};

}
