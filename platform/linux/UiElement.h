#pragma once

#include "platform/linux/PlatformEvent.h"

namespace Kest {

class UiDispatcher;

// A visual element of the page, as far as the shell uses one: visibility,
// the focus and input flags, its size in view pixels and the events about
// them. One element at a time has the focus.
class UiElement {
public:
    enum class Visibility { Visible = 0, Collapsed = 1 };
    enum class FocusState { Unfocused = 0, Pointer = 1, Keyboard = 2, Programmatic = 3 };

    UiElement() = default;
    virtual ~UiElement();
    UiElement(const UiElement&) = delete;
    UiElement& operator=(const UiElement&) = delete;

    Visibility GetVisibility() const { return m_visibility; }
    void SetVisibility(Visibility visibility) { m_visibility = visibility; }
    bool IsVisible() const { return m_visibility == Visibility::Visible; }

    bool IsTabStop() const { return m_tabStop; }
    void SetIsTabStop(bool value) { m_tabStop = value; }
    bool IsTapEnabled() const { return m_tapEnabled; }
    void SetIsTapEnabled(bool value) { m_tapEnabled = value; }
    bool IsHitTestVisible() const { return m_hitTestVisible; }
    void SetIsHitTestVisible(bool value) { m_hitTestVisible = value; }

    // Takes the focus from the element that has it; false (and nothing
    // changes) for an element that is collapsed or no tab stop.
    bool Focus(FocusState state);
    bool HasFocus() const { return s_focused == this; }
    static UiElement* GetFocusedElement() { return s_focused; }

    float GetActualWidth() const { return m_width; }
    float GetActualHeight() const { return m_height; }
    // The layout's new size; raises SizeChanged when it differs.
    void SetActualSize(float width, float height);

    // The dispatcher of the thread the element belongs to; may be null.
    UiDispatcher* GetDispatcher() const { return m_dispatcher; }
    void SetDispatcher(UiDispatcher* dispatcher) { m_dispatcher = dispatcher; }

    PlatformEvent<UiElement&> GotFocus;
    PlatformEvent<UiElement&> LostFocus;
    // New width and height in view pixels.
    PlatformEvent<float, float> SizeChanged;

private:
    static UiElement* s_focused;

    Visibility m_visibility { Visibility::Visible };
    bool m_tabStop { true };
    bool m_tapEnabled { true };
    bool m_hitTestVisible { true };
    float m_width { 0.0f };
    float m_height { 0.0f };
    UiDispatcher* m_dispatcher { nullptr };
};

}
