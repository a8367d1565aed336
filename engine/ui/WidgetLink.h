#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetListener.h"

namespace Kest {

// A weak pointer to one widget: it subscribes to the widget and forgets it when
// the widget is destroyed, so an owner that hands a widget to deferred deletion
// (or to another owner) never touches a dead one.
template<class T>
class WidgetLink final : public WidgetListener {
public:
    WidgetLink() = default;
    explicit WidgetLink(T* widget) { Set(widget); }
    WidgetLink(const WidgetLink&) = delete;
    WidgetLink& operator=(const WidgetLink&) = delete;

    void Set(T* widget)
    {
        m_token.reset();
        m_widget = widget;
        if (widget)
            m_token = widget->AddListener(this);
    }
    // Forgets the widget and ends the subscription.
    void Release() { Set(nullptr); }

    T* Get() const { return m_widget; }
    T* operator->() const { return m_widget; }
    explicit operator bool() const { return m_widget != nullptr; }

    void OnWidgetDestroyed(Widget* widget) override
    {
        // The token is left alone: the widget's listener list is being torn
        // down and makes the token inert itself.
        if (widget == m_widget)
            m_widget = nullptr;
    }

private:
    T* m_widget { nullptr };
    TokenPtr<WidgetListener> m_token;
};

}
