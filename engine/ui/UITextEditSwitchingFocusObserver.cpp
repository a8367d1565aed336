#include "engine/ui/UITextEditSwitchingFocusObserver.h"

#include "engine/ui/UITextEdit.h"
#include "engine/ui/WidgetManager.h"

namespace Kest {

UITextEditSwitchingFocusObserver& UITextEditSwitchingFocusObserver::Instance()
{
    static UITextEditSwitchingFocusObserver observer;
    return observer;
}

UITextEditSwitchingFocusObserver::UITextEditSwitchingFocusObserver() = default;

UITextEditSwitchingFocusObserver::~UITextEditSwitchingFocusObserver()
{
    m_editToken.reset();
    m_managerToken.reset();
}

void UITextEditSwitchingFocusObserver::FollowApplicationManager()
{
    WidgetManager* manager = WidgetManager::Current();
    if (!manager)
        return;
    // A token whose manager died is detached; a live one to this manager stays.
    if (m_managerToken && !m_managerToken->IsDetached() && m_manager == manager)
        return;
    m_managerToken = manager->AddListener(this);
    m_manager = manager;
}

void UITextEditSwitchingFocusObserver::SetCurrentEdit(UITextEdit* edit)
{
    m_editToken.reset();
    m_currentEdit = edit;
    if (edit) {
        m_editToken = edit->AddListener(this);
        FollowApplicationManager();
    }
}

void UITextEditSwitchingFocusObserver::OnPointerUp(const PointF& point)
{
    UITextEdit* edit = m_currentEdit;
    if (!edit || !edit->IsFocused())
        return;
    PointF origin { edit->GetX(), edit->GetY() };
    if (WidgetContainer* parent = edit->GetParent())
        origin = parent->LocalToScreen(edit->GetX(), edit->GetY());
    const bool inside = origin.x <= point.x && point.x < origin.x + edit->GetWidth() && origin.y <= point.y
        && point.y < origin.y + edit->GetHeight();
    if (!inside && edit->GetManager())
        edit->GetManager()->RemoveFromFocusStack(edit);
}

void UITextEditSwitchingFocusObserver::OnWidgetDestroyed(Widget* widget)
{
    if (!widget || widget != m_currentEdit)
        return;
    if (m_currentEdit->IsFocused() && m_currentEdit->GetManager())
        m_currentEdit->GetManager()->RemoveFromFocusStack(m_currentEdit);
    m_currentEdit = nullptr;
    // Leaving the list during its own notification is allowed.
    m_editToken.reset();
}

}
