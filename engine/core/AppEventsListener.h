#pragma once

namespace Kest {

// Application-level notifications for services that live beside the game
// application. Every notification does nothing by default.
class AppEventsListener {
public:
    virtual ~AppEventsListener() = default;

    // Once, at the end of the application's initialisation, after the render
    // device exists.
    virtual void OnAppInitialized() {}
    virtual void OnAppEnterBackground() {}
    virtual void OnAppEnterForeground() {}
    virtual void OnAppActivated() {}
    virtual void OnAppDeactivated() {}
};

}
