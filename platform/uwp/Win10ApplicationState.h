#pragma once

#include "engine/core/Token.h"
#include "platform/uwp/Win10ApplicationStateAggregator.h"
#include "platform/uwp/Win10Tiles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace TheVesker_WindowsStore {

// The application's lifecycle as the game sees it: it starts the game
// application, tells it when it goes to the background or comes back, keeps
// the live tiles in step and shuts down on exit. Codes reach it through the
// aggregator, inside the frame.
class Win10ApplicationState : public Win10ApplicationStateAggregator::Listener {
public:
    enum State : int32_t { Created = 0, Started = 1, Visible = 2, Hidden = 3, Exited = 4 };

    // Subscribes to the aggregator (which must outlive this object).
    explicit Win10ApplicationState(Win10ApplicationStateAggregator& aggregator);
    ~Win10ApplicationState() override;

    // Initialises the game application when there is one, it is not
    // initialised yet and the state is Created or Exited.
    void Start();
    // The same as OnExit: deactivate, hide, then end the application.
    void Exit() { OnExit(); }

    void OnActivated() override;
    void OnVisible() override;
    void OnHidden() override;
    void OnDeactivated() override;
    void OnExit() override;

    State GetState() const { return m_state; }
    const Win10Tiles& GetTiles() const { return *m_tiles; }
    bool AreTilesInBackground() const { return m_tilesInBackground; }

    // The user's default locale name ("en-US"); "en" when none is known.
    static std::string GetUserDefaultLocaleName();
    // What ends the application at the end of Exit; by default the current
    // application's Exit (tests record it).
    void SetExitApplication(std::function<void()> exitApplication) { m_exitApplication = std::move(exitApplication); }

private:
    void TilesToForeground();
    void TilesToBackground();

    std::unique_ptr<Win10Tiles> m_tiles;
    bool m_tilesInBackground { false };
    State m_state { Created };
    Kest::TokenPtr<Win10ApplicationStateAggregator::Listener> m_token;
    std::function<void()> m_exitApplication;
};

}
