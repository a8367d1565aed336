#include "engine/resources/Sound.h"

#include "AudioDeviceRig.h"
#include "engine/app/GameAppBase.h"
#include "platform/uwp/AudioDeviceCA.h"
#include "engine/resources/AudioInterface.h"
#include "engine/core/ComponentContainer.h"
#include "engine/resources/Music.h"
#include "platform/uwp/SoundCache.h"
#include "engine/resources/SoundChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kest;

namespace {

std::vector<std::string> ChainOf(const Object& object)
{
    std::vector<std::string> names;
    for (const Metainfo* record = object.GetMetainfo(); record; record = record->parent)
        names.push_back(record->name);
    return names;
}

}

TEST(SoundResource, TypeChainsAndStartingValues)
{
    Sound sound("ui/click", 4, 0.7f, false);
    Music music("music/theme");
    EXPECT_EQ(ChainOf(sound), (std::vector<std::string> { "Sound", "AudioResource", "ResourceBase", "Object" }));
    EXPECT_EQ(ChainOf(music), (std::vector<std::string> { "Music", "AudioResource", "ResourceBase", "Object" }));
    EXPECT_EQ(sound.GetInstanceLimit(), 4);
    EXPECT_FLOAT_EQ(sound.GetVolume(), 0.7f);
    EXPECT_EQ(sound.GetLazy(), 0);
    EXPECT_EQ(sound.GetFileName(), StringT<char>("ui/click.ogg"));
    EXPECT_EQ(music.GetFileName(), StringT<char>("music/theme.ogg"));
}

TEST(SoundResource, TheSilentDeviceAndChannelDoNothing)
{
    AudioInterface device;
    Sound sound("hum", 3, 1.0f, true);
    Music music("trackA");
    EXPECT_TRUE(device.IsAvailable());
    EXPECT_FLOAT_EQ(device.GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(device.GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(device.GetSoundVolume(), 0.0f);
    EXPECT_FALSE(device.PlayMusic(&music, 1.0f, 0));
    EXPECT_EQ(device.PlaySound(&sound), nullptr);
    EXPECT_EQ(device.CreateChannel(&sound), nullptr);

    SoundChannel channel;
    channel.Play(1, true);
    channel.SetMuted(true);
    EXPECT_FLOAT_EQ(channel.GetVolume(), 0.0f);
    EXPECT_TRUE(channel.IsFinished());
    EXPECT_FALSE(channel.IsMuted());
}

TEST(SoundResource, UnloadDropsTheDecodedDataFromTheApplicationsDevice)
{
    Testing::AudioRig rig;
    {
        GameAppBase app;
        Sound sound("hum", 3, 1.0f, true);
        SoundChannel* channel = app.GetAudioDevice()->PlaySound(&sound);
        ASSERT_NE(channel, nullptr);
        ASSERT_NE(SoundCache::Instance().Find(&sound), nullptr);
        sound.Unload();
        EXPECT_EQ(SoundCache::Instance().Find(&sound), nullptr);
        EXPECT_TRUE(channel->IsFinished());
        // The next channel decodes it again.
        EXPECT_NE(app.GetAudioDevice()->PlaySound(&sound), nullptr);
        EXPECT_NE(SoundCache::Instance().Find(&sound), nullptr);
    }
    ComponentContainer<Object>::Instance().Clear();
}
