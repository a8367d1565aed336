#include "engine/ui/ToolTip.h"

namespace Kest {

void ToolTip::HideAfter(float seconds)
{
    if (seconds <= 0.0f) {
        m_hidePending = false;
        DetachFromParent();
        return;
    }
    m_hidePending = true;
    m_hideRemaining = seconds;
}

void ToolTip::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    if (!m_hidePending)
        return;
    m_hideRemaining -= dt;
    if (m_hideRemaining > 0.0f)
        return;
    m_hidePending = false;
    DetachFromParent();
}

void ToolTip::OnDetached()
{
    m_hidePending = false;
    Widget::OnDetached();
}

}
