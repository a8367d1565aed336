#pragma once

#include "engine/ui/ScrollAreaScroller.h"
#include "engine/ui/InertialAxis.h"

namespace Kest {

class UIScrollArea;

// The scroll area's default gesture: the first clear movement decides whether
// the drag is horizontal or vertical, and from then on only that axis scrolls,
// at half the finger's movement; after release the content coasts on that axis.
class ScrollAreaControllerVerticalOrHorizontal : public ScrollAreaScroller {
public:
    // A press must move farther than this (squared, in area units) to become a drag.
    static constexpr float DragThresholdSquared = 50.0f;
    static constexpr float ScrollFactor = 0.5f;
    static constexpr float InertiaTimeScale = 500.0f;
    static constexpr float InertiaDeceleration = 500.0f;

    explicit ScrollAreaControllerVerticalOrHorizontal(UIScrollArea& area);
    ~ScrollAreaControllerVerticalOrHorizontal() override;
    // The axes' callbacks point back at this object.
    ScrollAreaControllerVerticalOrHorizontal(const ScrollAreaControllerVerticalOrHorizontal&) = delete;
    ScrollAreaControllerVerticalOrHorizontal& operator=(const ScrollAreaControllerVerticalOrHorizontal&) = delete;

    void Reset() override;
    // Stops any coasting; the axis chosen by an earlier drag stays chosen.
    void OnPointerDown(float x, float y) override;
    void OnPointerMove(float x, float y) override;
    // The chosen axis keeps its velocity, so the content coasts on.
    void OnPointerUp(float x, float y) override;
    bool IsDragging() const override { return m_dragging; }
    bool IsPointerDown() const override { return m_pointerDown; }
    void Update(float dt) override;

    InertialAxis& GetHorizontalAxis() { return m_horizontalAxis; }
    InertialAxis& GetVerticalAxis() { return m_verticalAxis; }
    // Null until a drag has chosen an axis.
    const InertialAxis* GetActiveAxis() const { return m_activeAxis; }

private:
    void Coast(float dx, float dy);

    UIScrollArea& m_area;
    bool m_pointerDown { false };
    bool m_dragging { false };
    float m_lastX { 0.0f };
    float m_lastY { 0.0f };
    InertialAxis* m_activeAxis { nullptr };
    InertialAxis m_horizontalAxis { InertiaTimeScale, InertiaDeceleration };
    InertialAxis m_verticalAxis { InertiaTimeScale, InertiaDeceleration };
};

}
