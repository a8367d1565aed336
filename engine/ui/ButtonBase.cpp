#include "engine/ui/ButtonBase.h"

#include "engine/core/MetainfoSink.h"

#include <cstdio>

namespace Kest {

ButtonBase::ButtonBase(int id, ButtonListener* listener)
    : m_id(id)
{
    if (listener) {
        m_listener = listener;
        m_listenerToken = listener->AddWatcher(this);
    }
}

ButtonBase::~ButtonBase()
{
    m_listener = nullptr;
    m_listenerToken.reset();
}

void ButtonBase::SetListener(ButtonListener* listener)
{
    if (listener == m_listener)
        return;
    m_listener = listener;
    if (!listener) {
        m_listenerToken.reset();
        return;
    }
    TokenPtr<ButtonListener::Watcher> old = std::move(m_listenerToken);
    m_listenerToken = listener->AddWatcher(this);
    old.reset();
}

void ButtonBase::OnListenerDestroyed(ButtonListener* listener)
{
    if (m_listener == listener)
        m_listener = nullptr;
}

template<class Send>
void ButtonBase::Report(Send&& send)
{
    if (!m_listener)
        return;
    send(*m_listener, m_id);
    if (m_listener)
        send(*m_listener, this);
}

void ButtonBase::Click()
{
    Report([](ButtonListener& listener, auto form) { listener.OnClick(form); });
}

void ButtonBase::LockedClick()
{
    Report([](ButtonListener& listener, auto form) { listener.OnLockedClick(form); });
}

// These three replace the widget's pointer handling: a button neither bubbles
// them to its parent nor tells its widget listeners.
void ButtonBase::OnPointerLeave()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!IsLocked())
        Report([](ButtonListener& listener, auto form) { listener.OnRelease(form); });
}

void ButtonBase::OnPointerDown(float x, float y, int button)
{
    if (button != 1 || IsLocked())
        return;
    m_pressed = true;
    Report([](ButtonListener& listener, auto form) { listener.OnPress(form); });
}

void ButtonBase::OnPointerUp(float x, float y, int button)
{
    if (button != 1)
        return;
    if (IsLocked()) {
        // Pressed stays as it is: the next leave clears it silently.
        LockedClick();
        return;
    }
    if (!m_pressed)
        return;
    m_pressed = false;
    Click();
    Report([](ButtonListener& listener, auto form) { listener.OnRelease(form); });
}

void ButtonBase::WriteMetainfo(MetainfoSink& sink) const
{
    Widget::WriteMetainfo(sink);
    char identifier[16];
    std::snprintf(identifier, sizeof identifier, "i%d", m_id);
    sink.SetIdentifier(identifier);
    WriteRect(sink);
}

}
