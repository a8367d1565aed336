#pragma once

#include "engine/ui/ButtonListener.h"
#include "engine/ui/Widget.h"

namespace Kest {

// The smallest classic button: a widget that draws nothing and turns the
// primary-button pointer events routed to it into press, release, click and
// locked-click events for its single listener. A locked button sends only its
// locked click.
class ButtonBase : public Widget, public ButtonListener::Watcher {
    KEST_METAINFO(ButtonBase, Widget)
public:
    explicit ButtonBase(int id, ButtonListener* listener = nullptr);
    ~ButtonBase() override;

    // Null stops all events; the current listener is not subscribed twice.
    void SetListener(ButtonListener* listener);
    ButtonListener* GetListener() const { return m_listener; }
    int GetId() const { return m_id; }
    bool IsPressed() const { return m_pressed; }

    // Subclasses may veto or extend; others may call them to simulate a click.
    virtual void Click();
    virtual void LockedClick();

    void OnPointerLeave() override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;
    void OnListenerDestroyed(ButtonListener* listener) override;

    // The widget's description, the identifier "i<id>", then the rectangle again.
    void WriteMetainfo(MetainfoSink& sink) const override;

private:
    // Id form first; the button form goes to whoever is the listener after it.
    template<class Send>
    void Report(Send&& send);

    int m_id { 0 };
    bool m_pressed { false };
    ButtonListener* m_listener { nullptr };
    TokenPtr<ButtonListener::Watcher> m_listenerToken;
};

}
