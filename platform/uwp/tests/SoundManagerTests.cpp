#include "platform/uwp/SoundManager.h"

#include "AudioDeviceRig.h"
#include "engine/app/GameAppBase.h"
#include "platform/linux/AudioSourceVoice.h"
#include "platform/uwp/AudioDeviceCA.h"
#include "engine/core/ComponentContainer.h"
#include "engine/resources/Music.h"
#include "platform/uwp/SoundChannelCA.h"
#include "engine/resources/Sound.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kest;
using Kest::Testing::AudioRig;
using Kest::Testing::ChannelRms;

namespace {

// An application whose device plays into null outputs; the engine services
// it registers are cleared when the test ends.
class SoundManagerTest : public ::testing::Test {
protected:
    ~SoundManagerTest() override
    {
        app.reset();
        ComponentContainer<Object>::Instance().Clear();
    }

    AudioDeviceCA* Device() { return static_cast<AudioDeviceCA*>(app->GetAudioDevice()); }

    AudioRig rig;
    std::unique_ptr<GameAppBase> app { std::make_unique<GameAppBase>() };
    Sound hum { "hum", 8, 1.0f, true };
    Music trackA { "trackA" };
};

}

TEST_F(SoundManagerTest, StartsAtFullVolume)
{
    Device()->SetSoundVolume(0.3f);
    Device()->SetMusicVolume(0.2f);
    SoundManager manager;
    EXPECT_EQ(manager.GetMusicVolumePercent(), 100);
    EXPECT_EQ(manager.GetSoundVolumePercent(), 100);
    EXPECT_FLOAT_EQ(Device()->GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Device()->GetMusicVolume(), 1.0f);
}

TEST_F(SoundManagerTest, PercentagesAreClampedAndReachTheDevice)
{
    struct Case {
        int32_t asked;
        int32_t stored;
        float volume;
    };
    const Case cases[] = {
        { 140, 100, 1.0f },
        { -5, 0, 0.0f },
        { 40, 40, 0.4f },
        { 0, 0, 0.0f },
    };
    SoundManager manager;
    for (const Case& c : cases) {
        manager.SetMusicVolumePercent(c.asked);
        EXPECT_EQ(manager.GetMusicVolumePercent(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(Device()->GetMusicVolume(), c.volume) << c.asked;
        manager.SetSoundVolumePercent(c.asked);
        EXPECT_EQ(manager.GetSoundVolumePercent(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(Device()->GetSoundVolume(), c.volume) << c.asked;
    }
    manager.SetSoundVolumePercent(100);
}

TEST_F(SoundManagerTest, PlayersAreFoundByTheirExactNames)
{
    SoundManager manager;
    struct Case {
        const char* name;
        SoundPlayer* player;
    };
    const Case cases[] = {
        { "Main", &manager.GetMainPlayer() },
        { "Common", &manager.GetCommonPlayer() },
        { "Match3", &manager.GetMatch3Player() },
        { "main", nullptr },
        { "MATCH3", nullptr },
        { "", nullptr },
        { nullptr, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetPlayer(c.name), c.player) << (c.name ? c.name : "(null)");
}

TEST_F(SoundManagerTest, EnabledPlayerReachesTheDevice)
{
    SoundManager manager;
    SoundPlayer* player = manager.GetPlayer("Common");
    EXPECT_NE(player->Play(&hum), nullptr);
    EXPECT_EQ(player->Play(nullptr), nullptr);
    SoundChannel* owned = player->StartSound(&hum);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(player->GetChannels().Count(), 1);
    EXPECT_TRUE(player->PlayMusic(&trackA));
    EXPECT_EQ(Device()->GetCurrentMusic(), &trackA);
    // The switch fades over 1 s in all: half out, half in.
    Device()->Update(0.0f);
    Device()->Update(0.25f);
    EXPECT_FLOAT_EQ(Device()->GetFadeFactor(), 0.5f);
    player->ForgetChannel(owned);
    EXPECT_EQ(player->GetChannels().Count(), 0);
    delete owned;
}

TEST_F(SoundManagerTest, DisabledPlayerLeavesTheDeviceAlone)
{
    SoundManager manager;
    SoundPlayer* player = manager.GetPlayer("Main");
    player->Disable();
    EXPECT_FALSE(player->IsEnabled());
    EXPECT_EQ(player->Play(&hum), nullptr);
    EXPECT_EQ(player->StartSound(&hum), nullptr);
    EXPECT_FALSE(player->PlayMusic(&trackA));
    EXPECT_EQ(Device()->GetChannelCount(), 0);
    EXPECT_EQ(Device()->GetCurrentMusic(), nullptr);
    EXPECT_FALSE(Device()->IsFading());
}

TEST_F(SoundManagerTest, DisablingMutesTheChannelsItStarted)
{
    SoundManager manager;
    SoundPlayer* player = manager.GetPlayer("Match3");
    hum.SetVolume(0.6f);
    auto* channel = static_cast<SoundChannelCA*>(player->StartSound(&hum));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(player->GetChannels().Count(), 1);
    channel->Play(1, false);
    const double audible = ChannelRms(rig.EffectsOutput()->Pull(4800), 0);
    EXPECT_GT(audible, 0.1);

    player->Disable();
    EXPECT_TRUE(channel->IsMuted());
    EXPECT_EQ(ChannelRms(rig.EffectsOutput()->Pull(4800), 0), 0.0);
    // A change of the sound volume does not make a muted channel audible.
    manager.SetSoundVolumePercent(80);
    manager.SetSoundVolumePercent(100);
    EXPECT_EQ(ChannelRms(rig.EffectsOutput()->Pull(4800), 0), 0.0);

    player->Enable();
    EXPECT_FALSE(channel->IsMuted());
    EXPECT_FLOAT_EQ(channel->GetVolume(), 0.6f);
    EXPECT_NEAR(ChannelRms(rig.EffectsOutput()->Pull(4800), 0), audible, audible * 0.02);

    player->ForgetChannel(channel);
    delete channel;
}

TEST(SoundPlayer, WithoutApplicationNothingPlays)
{
    ASSERT_EQ(GameAppBase::Instance(), nullptr);
    SoundPlayer player;
    Sound sound("hum", 3, 1.0f, true);
    Music music("trackA");
    EXPECT_EQ(player.Play(&sound), nullptr);
    EXPECT_EQ(player.StartSound(&sound), nullptr);
    EXPECT_FALSE(player.PlayMusic(&music));
    SoundManager manager; // sets no volume anywhere, and does not crash
    EXPECT_EQ(manager.GetSoundVolumePercent(), 100);
}
