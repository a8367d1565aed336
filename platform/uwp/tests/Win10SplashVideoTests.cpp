#include "platform/uwp/Win10SplashVideo.h"
#include "platform/linux/MediaElement.h"
#include "platform/linux/Panel.h"
#include "platform/linux/UiDispatcher.h"

#include <gtest/gtest.h>

using namespace Kest;
using TheVesker_WindowsStore::Win10SplashVideo;

namespace {

struct SplashRig {
    SplashRig()
    {
        media.SetDispatcher(&dispatcher);
        panel.Children().push_back(&other);
        panel.Children().push_back(&media);
        splash.Finished.Add([this] { ++finished; });
    }

    UiDispatcher dispatcher;
    Panel panel;
    UiElement other;
    MediaElement media;
    UiElement size;
    Win10SplashVideo splash { &panel, &media, &size };
    int finished { 0 };
};

}

TEST(Win10SplashVideo, WithoutAPlayableVideoItFinishesExactlyOnce)
{
    SplashRig rig;
    EXPECT_TRUE(rig.splash.Play());
    EXPECT_TRUE(rig.media.GetAutoPlay());
    EXPECT_FALSE(rig.splash.Play()) << "already playing";
    EXPECT_EQ(rig.finished, 0) << "the failure arrives later";
    rig.dispatcher.RunPending();
    EXPECT_EQ(rig.finished, 1);
    rig.media.Tapped.Raise();
    rig.media.MediaEnded.Raise();
    EXPECT_EQ(rig.finished, 1);
    EXPECT_FALSE(rig.splash.Play()) << "a finished splash never plays again";
    EXPECT_EQ(rig.panel.Children().size(), 1u);
    EXPECT_TRUE(rig.media.IsStopped());
    EXPECT_TRUE(rig.media.IsClosed());
    EXPECT_FALSE(rig.media.IsVisible());
}

TEST(Win10SplashVideo, ATapBeforePlayDoesNothingAndWhilePlayingEndsIt)
{
    SplashRig rig;
    rig.media.Tapped.Raise();
    EXPECT_EQ(rig.finished, 0);
    rig.splash.Play();
    rig.media.Tapped.Raise();
    EXPECT_EQ(rig.finished, 1);
    rig.dispatcher.RunPending(); // the late failure is ignored
    EXPECT_EQ(rig.finished, 1);
}

TEST(Win10SplashVideo, TurningTallerThanWideEndsIt)
{
    SplashRig rig;
    rig.splash.Play();
    rig.size.SetActualSize(1000, 800);
    EXPECT_EQ(rig.finished, 0);
    rig.size.SetActualSize(800, 1000);
    EXPECT_EQ(rig.finished, 1);
}

TEST(Win10SplashVideo, AnElementOutsideThePanelIsStillStopped)
{
    UiDispatcher dispatcher;
    Panel panel;
    MediaElement media;
    Win10SplashVideo splash(&panel, &media, nullptr);
    int finished = 0;
    splash.Finished.Add([&] { ++finished; });
    splash.Play();
    media.MediaEnded.Raise();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(media.IsStopped());
    EXPECT_FALSE(media.IsVisible());
    EXPECT_FALSE(media.IsClosed());

    Win10SplashVideo none(&panel, nullptr, nullptr);
    EXPECT_FALSE(none.Play());
}
