#pragma once

#include "engine/ui/UIWidgetImage.h"

#include <functional>

namespace Kest {

// The layout slider: the image widget's own image is the track; a thumb is
// dragged along one axis. The value is the thumb rectangle's coordinate on
// that axis, kept between a minimum and a maximum position.
class UISlider : public UIWidgetImage {
    KEST_METAINFO(UISlider, UIWidgetImage)
public:
    explicit UISlider(bool horizontal = true);
    ~UISlider() override = default;

    void OnDraw(Canvas& canvas) override;
    // Extended on every side by the hit expansion.
    bool HitTest(float x, float y) override;
    // Computes the maximum from the minimum and the thumb size of now.
    void SetSize(float width, float height) override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    // Both thumb images, then the image widget's own.
    void CollectResources(ResourceCollector& set) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    // Loads the thumb and base + "_pressed" from the "INGAME" group.
    virtual void SetThumbImage(const StringT<char>& name);
    // The minimum becomes the thumb's start on the axis.
    virtual void SetThumbRect(float x, float y, float width, float height);
    virtual void SetValue(float value, bool notify);
    virtual void MoveBy(float delta);
    // The thumb position that centres it on the pointer, clamped.
    virtual float PositionFromPointer(float x, float y);

    float GetValue() const { return m_horizontal ? m_thumbRect.x : m_thumbRect.y; }
    float GetRelativeValue() const;
    // Ignored outside 0..1.
    void SetRelativeValue(float relative, bool notify);
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    bool IsDragging() const { return m_dragging; }
    bool IsTracking() const { return m_tracking; }
    bool IsHorizontal() const { return m_horizontal; }
    float GetMinPos() const { return m_minPos; }
    float GetMaxPos() const { return m_maxPos; }
    const RectF& GetThumbRect() const { return m_thumbRect; }
    const StringT<char>& GetThumbImageName() const { return m_thumbImageName; }
    const StringT<char>& GetThumbPressedImageName() const { return m_thumbPressedImageName; }
    int32_t GetHitRectExpansion() const { return m_hitRectExpansion; }

    std::function<void(UIWidget*)> onValueChanged;

private:
    float& ValueRef() { return m_horizontal ? m_thumbRect.x : m_thumbRect.y; }
    float Clamp(float value) const;

    bool m_dragging { false };
    PointF m_lastPointer { 0.0f, 0.0f };
    bool m_horizontal { true };
    bool m_tracking { false };
    float m_maxPos { 0.0f };
    float m_minPos { 0.0f };
    StringT<char> m_thumbImageName;
    StringT<char> m_thumbPressedImageName;
    RectF m_thumbRect;
    Image m_thumbImage;
    Image m_thumbPressedImage;
    bool m_enabled { true };
    int32_t m_hitRectExpansion { 0 };
};

}
