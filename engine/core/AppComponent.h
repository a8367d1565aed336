#pragma once

#include "engine/core/AppEventsListener.h"
#include "engine/core/Object.h"

namespace Kest {

class GameAppBase;

// A service the game application owns and starts: started once at the end
// of the application's construction and stopped when the application
// uninitialises. Every hook does nothing by default.
class AppComponent : public Object, public AppEventsListener {
    KEST_METAINFO(AppComponent, Object)
public:
    AppComponent() = default;
    ~AppComponent() override = default;

    virtual void OnCreated() {}
    virtual void Start(GameAppBase* application) {}
    virtual void Stop() {}
};

}
