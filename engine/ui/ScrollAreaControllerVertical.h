#pragma once

#include "engine/ui/ScrollAreaScroller.h"
#include "engine/ui/InertialAxis.h"

namespace Kest {

class UIScrollArea;

// A vertical-only gesture: any clear movement starts the drag, the content
// follows the finger's vertical movement at half speed and coasts after release.
class ScrollAreaControllerVertical : public ScrollAreaScroller {
public:
    static constexpr float DragThresholdSquared = 50.0f;
    static constexpr float ScrollFactor = 0.5f;
    static constexpr float InertiaTimeScale = 500.0f;
    static constexpr float InertiaDeceleration = 500.0f;

    explicit ScrollAreaControllerVertical(UIScrollArea& area);
    ~ScrollAreaControllerVertical() override;
    // The axis's callback points back at this object.
    ScrollAreaControllerVertical(const ScrollAreaControllerVertical&) = delete;
    ScrollAreaControllerVertical& operator=(const ScrollAreaControllerVertical&) = delete;

    void Reset() override;
    // Stops any coasting.
    void OnPointerDown(float x, float y) override;
    void OnPointerMove(float x, float y) override;
    // The axis keeps its velocity, so the content coasts on.
    void OnPointerUp(float x, float y) override;
    bool IsDragging() const override { return m_dragging; }
    bool IsPointerDown() const override { return m_pointerDown; }
    void Update(float dt) override;

    InertialAxis& GetVerticalAxis() { return m_verticalAxis; }

private:
    void Coast(float dy);

    UIScrollArea& m_area;
    bool m_pointerDown { false };
    bool m_dragging { false };
    float m_lastX { 0.0f };
    float m_lastY { 0.0f };
    InertialAxis m_verticalAxis { InertiaTimeScale, InertiaDeceleration };
};

}
