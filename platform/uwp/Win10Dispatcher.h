#pragma once

namespace Kest {
class CoreWindow;
class UiDispatcher;
}

namespace TheVesker_WindowsStore {

// Gives any code the UI thread's dispatcher: the application makes one on
// its window at launch, and the newest instance is the current one.
class Win10Dispatcher {
public:
    explicit Win10Dispatcher(Kest::CoreWindow* window);
    ~Win10Dispatcher();
    Win10Dispatcher(const Win10Dispatcher&) = delete;
    Win10Dispatcher& operator=(const Win10Dispatcher&) = delete;

    // The current instance's window's dispatcher; null when there is no
    // current instance or it has no window.
    static Kest::UiDispatcher* GetDispatcher();
    static Win10Dispatcher* Current();

    // Stops being the current instance and drops the window.
    void Dispose();

private:
    Kest::CoreWindow* m_window { nullptr };
};

}
