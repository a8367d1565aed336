#pragma once

#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/WidgetListener.h"

#include <vector>

namespace Kest {

// Shows only the first "ShowingSlotCount" items of a scroll view until the
// user first scrolls; then the hidden items appear and fade in over
// 1 / "ShowingSpeed" seconds, after which the limiter deletes itself.
class UIScrollFirstShowingSlotLimit : public UIWidget,
                                      public ScrollWidgetInterface,
                                      public ScrollControllerListener,
                                      public WidgetListener {
    KEST_METAINFO(UIScrollFirstShowingSlotLimit, UIWidget)
public:
    UIScrollFirstShowingSlotLimit() = default;
    ~UIScrollFirstShowingSlotLimit() override;

    void OnUpdate(float dt) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnViewportChanged(Widget* viewport) override;
    void OnContentChanged(Widget* content) override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    void OnWidgetDetached(Widget* widget) override { Forget(widget); }
    void OnWidgetDestroyed(Widget* widget) override { Forget(widget); }

    // Hides every UIWidget item from the slot count on, alpha 0.
    void HideOverflow();
    // Every hidden item visible at alpha 1; the list is emptied.
    void ShowAll();

    int32_t GetShowingSlotCount() const { return m_showingSlotCount; }
    float GetShowingSpeed() const { return m_showingSpeed; }
    bool IsShowing() const { return m_showing; }
    float GetProgress() const { return m_progress; }
    size_t GetHiddenCount() const { return m_hiddenSlots.size(); }

private:
    struct HiddenSlot {
        UIWidget* widget { nullptr };
        TokenPtr<WidgetListener> subscription;
    };

    void Forget(Widget* widget);

    int32_t m_showingSlotCount { 0 };
    bool m_showing { false };
    float m_progress { 0.0f };
    // Per second.
    float m_showingSpeed { 1.0f };
    std::vector<HiddenSlot> m_hiddenSlots;
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
};

}
