#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/ui/WidgetListener.h"
#include "engine/ui/WidgetManagerListener.h"

namespace Kest {

class UITextEdit;
class WidgetManager;

// Takes the focus away from the text edit being typed into when the player
// releases the pointer anywhere outside it. One per process, made on first
// use; it follows the application's widget manager.
class UITextEditSwitchingFocusObserver : public WidgetManagerListener, public WidgetListener {
public:
    static UITextEditSwitchingFocusObserver& Instance();

    ~UITextEditSwitchingFocusObserver() override;

    // Watches this edit from now on (null: none); a new edit also makes the
    // observer follow the application's current widget manager.
    void SetCurrentEdit(UITextEdit* edit);
    UITextEdit* GetCurrentEdit() const { return m_currentEdit; }

    void OnPointerUp(const PointF& point) override;
    void OnWidgetDestroyed(Widget* widget) override;

private:
    UITextEditSwitchingFocusObserver();
    // Subscribes to the application's widget manager unless already
    // subscribed to it: applications may come and go (tests, restarts).
    void FollowApplicationManager();

    UITextEdit* m_currentEdit { nullptr };
    TokenPtr<WidgetListener> m_editToken;
    TokenPtr<WidgetManagerListener> m_managerToken;
    WidgetManager* m_manager { nullptr };
};

}
