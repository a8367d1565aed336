#pragma once

#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UILayoutBasedWidget.h"

namespace Kest {

// A decoration beside a scroll view that fades (optionally moving with the
// content and shrinking) as the content scrolls away from its start, over
// the offsets "MinOffset" to "MaxOffset" along the scroll axis. Without those
// keys the range is captured on the first user scroll. Unless "Infinity" is
// set it only ever fades out, and once fully faded it hides and deletes
// itself.
class UIScrollOpacityWidget : public UILayoutBasedWidget, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollOpacityWidget, UILayoutBasedWidget)
public:
    explicit UIScrollOpacityWidget(const StringT<char>& layoutName = StringT<char> {});
    ~UIScrollOpacityWidget() override;

    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    int32_t GetMinOffset() const { return m_minOffset; }
    int32_t GetMaxOffset() const { return m_maxOffset; }
    bool IsCapturingRange() const { return m_captureRange; }
    bool IsInfinite() const { return m_infinity; }
    bool UsesOffset() const { return m_useOffset; }
    bool UsesScale() const { return m_useScale; }
    bool IsActive() const { return m_active; }

private:
    int32_t m_minOffset { 0 };
    int32_t m_maxOffset { 0 };
    bool m_captureRange { true };
    bool m_infinity { false };
    bool m_useOffset { false };
    bool m_useScale { false };
    bool m_active { true };
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
};

}
