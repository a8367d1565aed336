#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/ui/Forward.h"

namespace Kest {

// The one interface through which every button reports. Each event comes in
// forms for a layout widget, a classic button and the integer id; a button
// sends the id form first, then its own form. Every event does nothing by
// default, so handlers override only the forms they use.
class ButtonListener {
public:
    // The buttons reporting to a listener watch it, so that they stop
    // reporting when it dies first.
    class Watcher {
    public:
        virtual void OnListenerDestroyed(ButtonListener* listener) {}
        virtual ~Watcher() = default;
    };

    ButtonListener() = default;
    // Tells every watcher, then drops the watcher list (detaching their tokens).
    virtual ~ButtonListener();
    ButtonListener(const ButtonListener&) = delete;
    ButtonListener& operator=(const ButtonListener&) = delete;

    virtual void OnClick(UIWidget* widget) {}
    virtual void OnClick(ButtonBase* button) {}
    virtual void OnClick(int buttonId) {}
    virtual void OnLockedClick(UIWidget* widget) {}
    virtual void OnLockedClick(ButtonBase* button) {}
    virtual void OnLockedClick(int buttonId) {}
    virtual void OnPress(UIWidget* widget) {}
    virtual void OnPress(ButtonBase* button) {}
    virtual void OnPress(int buttonId) {}
    virtual void OnRelease(UIWidget* widget) {}
    virtual void OnRelease(ButtonBase* button) {}
    virtual void OnRelease(int buttonId) {}

    [[nodiscard]] TokenPtr<Watcher> AddWatcher(Watcher* watcher) { return m_watchers.AddListener(watcher); }
    size_t GetWatcherCount() const { return m_watchers.GetCount(); }

private:
    AutoListenerList<Watcher> m_watchers;
};

}
