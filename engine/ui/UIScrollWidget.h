#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/UILayoutBasedWidget.h"
#include "engine/ui/WidgetListener.h"

#include <memory>
#include <vector>

namespace Kest {

class Font;
class ScrollController;
class ScrollWidgetInterface;
class UIClipPanel;

// The layout-based scroll view. Its layout holds the widget to be scrolled
// and, beside it, any number of modifier widgets (ScrollWidgetInterface). The
// content named by "ScrollWidgetName" is taken out of the layout into a
// clipping panel named "UIScrollContainer" and driven by an owned
// ScrollController; every modifier of the layout (and the content, when it is
// one) receives that controller.
class UIScrollWidget : public UILayoutBasedWidget, public ScrollControllerListener, public WidgetListener {
    KEST_METAINFO(UIScrollWidget, UILayoutBasedWidget)
public:
    // Without a layout the widget has no clip panel and no controller.
    explicit UIScrollWidget(const StringT<char>& layoutName);
    // The controller goes first, so every listener hears it go while the
    // modifiers still exist.
    ~UIScrollWidget() override;

    void Draw(Canvas& canvas) override;
    void OnUpdate(float dt) override;
    void SetSize(float width, float height) override;
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnWidgetDetached(Widget* widget) override { ForgetModifier(widget); }
    void OnWidgetDestroyed(Widget* widget) override { ForgetModifier(widget); }

    ScrollController* GetScrollController() const { return m_scrollController.get(); }
    // Takes ownership; the old controller's listeners hear its content and
    // viewport go to null before it is destroyed.
    void SetScrollController(std::unique_ptr<ScrollController> controller);
    // Widgets that are no ScrollWidgetInterface are ignored.
    void RegisterModifier(Widget* widget);
    // Takes the named widget of the layout into the clip panel as the content.
    void InstallContent(const StringT<char>& name);

    UIClipPanel* GetClipPanel() const { return m_clipPanel; }
    Widget* GetContent() const { return m_content; }
    bool IsValidationLocked() const { return m_lockValidation; }
    void SetValidationLocked(bool locked) { m_lockValidation = locked; }
    size_t GetModifierCount() const { return m_modifiers.size(); }
    bool HasModifier(const Widget* widget) const;

    // The debug line drawn over the widget: offset (-120.7, 0.3) gives
    // "Current Offset: X:-120 Y: 0".
    static StringT<char> FormatDebugOffset(const PointF& offset);
    // The application's debug font; without one the debug line is not drawn.
    static void SetDebugFont(std::shared_ptr<Font> font);

private:
    struct Modifier {
        Widget* widget { nullptr };
        ScrollWidgetInterface* modifier { nullptr };
        TokenPtr<WidgetListener> subscription;
    };

    void ForgetModifier(Widget* widget);
    // The controller's SetItemsContainer, then the content announced again
    // when the items changed.
    void SetItemsContainer(Widget* widget);

    // Lives in the layout, which owns it.
    UIClipPanel* m_clipPanel { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
    // Owned by the clip panel once installed.
    Widget* m_content { nullptr };
    bool m_lockValidation { false };
    std::vector<Modifier> m_modifiers;
    std::unique_ptr<ScrollController> m_scrollController;
};

}
