#pragma once

#include "engine/ui/Widget.h"

#include <cstdint>

namespace Kest {

class ScrollBarListener;

// A classic scroll bar: a number of discrete positions, a thumb the pointer
// drags, and one listener told of every change of position. It draws only
// outlines; subclasses draw pictures instead.
class ScrollBarBase : public Widget {
    KEST_METAINFO(ScrollBarBase, Widget)
public:
    static constexpr uint32_t OutlineColor = 0xFF0000FFu;
    static constexpr uint32_t DraggedThumbColor = 0xFF00FF00u;

    // The listener is not owned and may be null.
    ScrollBarBase(int32_t id, ScrollBarListener* listener);
    ~ScrollBarBase() override;

    // A count below 1 becomes 1; then SetPosition(position).
    virtual void SetRange(int32_t count, int32_t position);
    // Clamped to 0 .. count - 1; a change tells the listener unless the bar is locked.
    virtual void SetPosition(int32_t position);
    // In widget coordinates: along the bar at (length - thumb) / (count - 1)
    // per position (centred when there is one position), across it the bar's
    // whole thickness.
    virtual RectF GetThumbRect() const;

    void OnDraw(Canvas& canvas) override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;

    int32_t GetId() const { return m_id; }
    ScrollBarListener* GetListener() const { return m_listener; }
    void SetListener(ScrollBarListener* listener) { m_listener = listener; }
    bool IsVertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    int32_t GetCount() const { return m_count; }
    int32_t GetPosition() const { return m_position; }
    float GetThumbSize() const { return m_thumbSize; }
    void SetThumbSize(float size) { m_thumbSize = size; }
    bool IsDragging() const { return m_dragging; }
    bool IsPressed() const { return m_pressed; }

private:
    float GetLength() const { return m_vertical ? GetHeight() : GetWidth(); }
    // The position under the pointer; nothing for a bar of no length.
    void SetPositionFromPointer(float x, float y);

    int32_t m_id { 0 };
    ScrollBarListener* m_listener { nullptr };
    bool m_vertical { false };
    int32_t m_count { 100 };
    int32_t m_position { 0 };
    float m_thumbSize { 10.0f };
    bool m_dragging { false };
    bool m_pressed { false };
};

}
