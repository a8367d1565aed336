#include "platform/uwp/Win10ApplicationState.h"
#include "platform/linux/UiElement.h"
#include "platform/uwp/Win10BadScreenMessage.h"
#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace TheVesker_WindowsStore;
using Lines = std::vector<std::string>;

namespace {

// An aggregator and a started state over a recording application. The
// aggregator's own first code (visible) is still queued.
struct StateRig {
    StateRig()
    {
        state.SetExitApplication([this] { app.journal.push_back("application exit"); });
        state.Start();
    }
    // Delivers what is queued and answers what the application saw.
    Lines Dispatch()
    {
        app.journal.clear();
        aggregator.DispatchEvents();
        return app.journal;
    }

    Kest::Testing::ShellTestApp app;
    Win10ApplicationStateAggregator aggregator;
    Win10ApplicationState state { aggregator };
};

}

TEST(Win10ApplicationState, StartInitialisesTheApplicationOnce)
{
    Win10ApplicationStateAggregator aggregator;
    Win10ApplicationState state(aggregator);
    state.Start(); // no application yet: nothing
    EXPECT_EQ(state.GetState(), Win10ApplicationState::Created);
    Kest::Testing::ShellTestApp app;
    state.Start();
    state.Start();
    EXPECT_EQ(state.GetState(), Win10ApplicationState::Started);
    EXPECT_EQ(app.journal, (Lines { "initialize" }));
    EXPECT_EQ(state.GetTiles().GetInitCount(), 1);
}

TEST(Win10ApplicationState, TheFirstDispatchShowsTheGame)
{
    StateRig rig;
    EXPECT_EQ(rig.Dispatch(), (Lines { "foreground" }));
    EXPECT_EQ(rig.state.GetState(), Win10ApplicationState::Visible);
}

TEST(Win10ApplicationState, HidingTwiceGoesToTheBackgroundOnce)
{
    StateRig rig;
    rig.Dispatch();
    rig.aggregator.OnVisibilityChanged(false);
    rig.aggregator.OnSuspending();
    EXPECT_EQ(rig.Dispatch(), (Lines { "background" }));
    EXPECT_EQ(rig.state.GetState(), Win10ApplicationState::Hidden);
    EXPECT_EQ(rig.state.GetTiles().GetProduceCount(), 1);
    EXPECT_TRUE(rig.state.AreTilesInBackground());

    rig.aggregator.OnResuming();
    rig.aggregator.OnVisibilityChanged(true);
    EXPECT_EQ(rig.Dispatch(), (Lines { "foreground" }));
    EXPECT_EQ(rig.state.GetTiles().GetForegroundCount(), 1);
    EXPECT_FALSE(rig.state.AreTilesInBackground());
}

TEST(Win10ApplicationState, ActivationDoesNotChangeTheState)
{
    StateRig rig;
    rig.Dispatch();
    rig.aggregator.OnWindowActivated(false);
    rig.aggregator.OnWindowActivated(true);
    EXPECT_EQ(rig.Dispatch(), (Lines { "activate", "deactivate" }));
    EXPECT_EQ(rig.state.GetState(), Win10ApplicationState::Visible);
}

TEST(Win10ApplicationState, ExitDeactivatesHidesThenEnds)
{
    StateRig rig;
    rig.Dispatch();
    rig.app.journal.clear();
    rig.state.Exit();
    rig.state.Exit(); // already exited
    EXPECT_EQ(rig.app.journal, (Lines { "deactivate", "background", "application exit" }));
    EXPECT_EQ(rig.state.GetState(), Win10ApplicationState::Exited);
    rig.aggregator.OnVisibilityChanged(true);
    EXPECT_TRUE(rig.Dispatch().empty()) << "codes after the exit are ignored";
}

TEST(Win10ApplicationState, CodesBeforeTheStartAreIgnored)
{
    Kest::Testing::ShellTestApp app;
    Win10ApplicationStateAggregator aggregator;
    Win10ApplicationState state(aggregator);
    aggregator.OnWindowActivated(false);
    aggregator.DispatchEvents();
    EXPECT_TRUE(app.journal.empty());
    EXPECT_EQ(state.GetState(), Win10ApplicationState::Created);
}

TEST(Win10ApplicationState, TheLocaleComesFromTheEnvironment)
{
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    struct Case { const char* value; const char* locale; };
    const Case cases[] = { { "de_DE.UTF-8@euro", "de-DE" }, { "C", "en" }, { "ja_JP", "ja-JP" } };
    for (const Case& c : cases) {
        setenv("LC_ALL", c.value, 1);
        EXPECT_EQ(Win10ApplicationState::GetUserDefaultLocaleName(), c.locale) << c.value;
    }
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(Win10BadScreenMessage, HidesTheGameBelowTheMinimumLogicalWidth)
{
    struct Case { float width; float height; bool message; };
    const Case cases[] = {
        { 1024, 768, false },
        { 1000, 768, true },
        { 1012, 768, false },
        { 1011.6f, 768, false }, // rounds to 1012
        { 1011.4f, 768, true },  // rounds to 1011
        { 2048, 1536, false },
        { 500, 768, true },
    };
    Kest::UiElement message;
    Kest::UiElement game;
    Win10BadScreenMessage badScreen(&message, &game);
    EXPECT_TRUE(game.IsVisible());
    EXPECT_FALSE(message.IsVisible());
    for (const Case& c : cases) {
        game.SetActualSize(c.width, c.height);
        EXPECT_EQ(badScreen.IsMessageShown(), c.message) << c.width << "x" << c.height;
        EXPECT_EQ(game.IsVisible(), !c.message);
    }
}
