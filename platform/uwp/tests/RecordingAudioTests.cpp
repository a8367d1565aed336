#include "engine/app/GameAppBase.h"
#include "engine/core/ComponentContainer.h"
#include "engine/resources/Music.h"
#include "engine/resources/Sound.h"
#include "engine/resources/SoundChannel.h"
#include "platform/uwp/SoundManager.h"
#include "testsupport/platform/RecordingAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kest;
using Kest::Testing::RecordingAudio;
using Kest::Testing::RecordingAudioInstaller;
using Lines = std::vector<std::string>;

namespace {

// The sound players over an application whose device is a recording one.
class RecordingAudioTest : public ::testing::Test {
protected:
    RecordingAudioTest()
    {
        audio = RecordingAudio::OfApplication();
        EXPECT_NE(audio, nullptr);
    }
    ~RecordingAudioTest() override
    {
        app.reset();
        ComponentContainer<Object>::Instance().Clear();
    }

    RecordingAudioInstaller installer;
    std::unique_ptr<GameAppBase> app { std::make_unique<GameAppBase>() };
    RecordingAudio* audio { nullptr };
    Sound click { "click", 4, 1.0f, true };
    Sound hum { "hum", 2, 0.6f, true };
    Music trackA { "trackA" };
    Music trackB { "trackB" };
};

}

TEST_F(RecordingAudioTest, PlayingSwitchingMusicAndMutingAreLoggedInOrder)
{
    SoundManager manager;
    SoundPlayer* player = manager.GetPlayer("Main");
    EXPECT_NE(player->Play(&click), nullptr);
    SoundChannel* loop = player->StartSound(&hum);
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->GetVolume(), 0.6f) << "a channel starts at its sound's volume";
    loop->Play(1, false);
    EXPECT_TRUE(player->PlayMusic(&trackA));
    EXPECT_TRUE(player->PlayMusic(&trackA)); // already current: nothing switches
    EXPECT_TRUE(player->PlayMusic(&trackB));
    player->Disable();
    EXPECT_EQ(player->Play(&click), nullptr);
    EXPECT_FALSE(player->PlayMusic(&trackA));
    player->Enable();
    manager.SetMusicVolumePercent(40);
    manager.SetSoundVolumePercent(140);
    loop->Stop();
    player->ForgetChannel(loop);
    delete loop;
    EXPECT_FALSE(player->PlayMusic(nullptr));

    EXPECT_EQ(audio->Lines(), (Lines {
        "sound volume 1",
        "music volume 1",
        "play click#1",
        "channel hum#2",
        "start hum#2 loop",
        "music trackA fade 1",
        "music trackB fade 1",
        "mute hum#2",
        "unmute hum#2",
        "music volume 0.4",
        "sound volume 1",
        "stop hum#2",
        "music (none) fade 1",
    }));
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.4f);
}

TEST_F(RecordingAudioTest, AMissingSoundIsRefusedAsByTheRealDevice)
{
    SoundManager manager;
    audio->Clear();
    audio->SetMissing("click");
    audio->SetMissing("trackB");
    SoundPlayer* player = manager.GetPlayer("Common");
    EXPECT_TRUE(player->PlayMusic(&trackA));
    EXPECT_EQ(player->Play(&click), nullptr);
    EXPECT_EQ(player->StartSound(&click), nullptr);
    EXPECT_EQ(player->GetChannels().Count(), 0);
    EXPECT_FALSE(player->PlayMusic(&trackB));
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr) << "the playing track fades out";
    EXPECT_EQ(player->Play(nullptr), nullptr);
    EXPECT_EQ(audio->Lines(), (Lines {
        "music trackA fade 1",
        "play click (missing)",
        "channel click (missing)",
        "music trackB fade 1 (missing)",
    }));
    audio->SetMissing("click", false);
    EXPECT_NE(player->Play(&click), nullptr);
}

TEST_F(RecordingAudioTest, OneShotsEndAtTheNextFrameAndChannelsMayOutliveTheDevice)
{
    SoundPlayer player;
    player.Play(&click);
    SoundChannel* kept = player.StartSound(&hum);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(audio->GetLiveChannelCount(), 2);
    audio->Update(0.016f);
    EXPECT_EQ(audio->GetLiveChannelCount(), 1);
    EXPECT_TRUE(kept->IsFinished());

    app.reset(); // the device goes; the owner still holds its channel
    kept->SetMuted(true);
    EXPECT_TRUE(kept->IsMuted());
    player.ForgetChannel(kept);
    delete kept;
}

TEST_F(RecordingAudioTest, APausedDeviceMakesNoChannels)
{
    SoundPlayer player;
    audio->Clear();
    audio->Pause();
    audio->Pause();
    EXPECT_EQ(player.Play(&click), nullptr);
    EXPECT_EQ(player.StartSound(&click), nullptr);
    audio->Resume();
    audio->PurgeSound(&click);
    audio->PurgeAll();
    EXPECT_EQ(audio->Lines(), (Lines { "pause", "resume", "purge click", "purge all" }));
}
