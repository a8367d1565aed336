#include "platform/uwp/AudioDeviceCA.h"

#include "AudioDeviceRig.h"
#include "platform/linux/AudioEngine.h"
#include "platform/linux/AudioSourceVoice.h"
#include "engine/resources/Music.h"
#include "platform/uwp/SoundCache.h"
#include "platform/uwp/SoundChannelCA.h"
#include "engine/resources/Sound.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Kest;
using Kest::Testing::AudioFiles;
using Kest::Testing::AudioRig;
using Kest::Testing::ChannelRms;
using Kest::Testing::LogRecorder;

namespace {

// A full-scale tone of amplitude 0.5 has this RMS.
constexpr double ToneRms = 0.5 / 1.4142135623730951;

class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = std::make_unique<AudioDeviceCA>(nullptr);
        device->SetSoundVolume(1.0f);
    }

    void TearDown() override { device.reset(); }

    SoundChannelCA* Channel(Sound& sound) { return static_cast<SoundChannelCA*>(device->CreateChannel(&sound)); }
    std::vector<float> Effects(int frames) { return rig.EffectsOutput()->Pull(frames); }
    std::vector<float> MusicOut(int frames) { return rig.MusicOutput()->Pull(frames); }
    float MusicVoiceVolume() { return device->GetMusicVoice() ? device->GetMusicVoice()->GetVolume() : -1.0f; }

    AudioRig rig;
    std::unique_ptr<AudioDeviceCA> device;
    Sound beep { "beep", 8, 1.0f, true };
    Sound hum { "hum", 8, 1.0f, true };
    Sound duet { "duet", 8, 1.0f, true };
    Music trackA { "trackA" };
    Music trackB { "trackB" };
    Music trackC { "trackC" };
};

}

TEST_F(AudioDevice, MakesTwoEnginesAt48000Hz)
{
    ASSERT_EQ(rig.outputs.size(), 2u);
    EXPECT_EQ(rig.MusicOutput()->GetCategory(), AudioCategoryGameMedia);
    EXPECT_EQ(rig.EffectsOutput()->GetCategory(), AudioCategoryGameEffects);
    EXPECT_EQ(rig.EffectsOutput()->GetSampleRate(), 48000);
    EXPECT_TRUE(device->IsAvailable());
    EXPECT_FLOAT_EQ(device->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(device->GetMusicVolume(), 1.0f);
}

TEST_F(AudioDevice, InstanceLimitCountsTheChannelsOfTheSound)
{
    struct Case {
        int32_t limit;
        int sameSound;  // channels of the sound already playing
        int otherSound; // channels of another sound, listed first
        bool plays;
    };
    const Case cases[] = {
        { 3, 3, 0, false },
        { 3, 2, 0, true },
        { 3, 2, 4, true },
        { 0, 0, 0, true }, // an empty list is never checked
        { 0, 0, 1, false },
        { 1, 1, 0, false },
    };
    for (const Case& c : cases) {
        device = std::make_unique<AudioDeviceCA>(nullptr);
        beep.SetInstanceLimit(8);
        for (int i = 0; i < c.otherSound; ++i)
            ASSERT_NE(device->PlaySound(&hum), nullptr);
        for (int i = 0; i < c.sameSound; ++i)
            ASSERT_NE(device->PlaySound(&beep), nullptr);
        beep.SetInstanceLimit(c.limit);
        EXPECT_EQ(device->PlaySound(&beep) != nullptr, c.plays)
            << c.limit << " " << c.sameSound << " " << c.otherSound;
    }
}

TEST_F(AudioDevice, OneShotPlaysOnceAndIsFreedAtTheNextUpdate)
{
    auto* channel = static_cast<SoundChannelCA*>(device->PlaySound(&beep));
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsOneShot());
    EXPECT_TRUE(channel->IsPlaying());
    device->Update(0.016f);
    EXPECT_EQ(device->GetChannelCount(), 1);

    // The sample stream: the tone at its level, then silence right after its
    // last frame.
    std::vector<float> out = Effects(AudioFiles::BeepFrames + 200);
    const std::vector<float> tone(out.begin() + 200, out.begin() + 2 * (AudioFiles::BeepFrames - 100));
    EXPECT_NEAR(ChannelRms(tone, 0), ToneRms, ToneRms * 0.05);
    EXPECT_FLOAT_EQ(ChannelRms(tone, 0), ChannelRms(tone, 1)); // mono on both sides
    const std::vector<float> after(out.begin() + 2 * AudioFiles::BeepFrames, out.end());
    EXPECT_EQ(ChannelRms(after, 0), 0.0);

    device->Update(0.016f);
    EXPECT_EQ(device->GetChannelCount(), 0);
}

TEST_F(AudioDevice, PurgedOneShotIsFreedAtTheNextUpdate)
{
    ASSERT_NE(device->PlaySound(&hum), nullptr);
    device->PurgeSound(&hum);
    EXPECT_EQ(device->GetChannelCount(), 1);
    EXPECT_EQ(ChannelRms(Effects(480), 0), 0.0);
    device->Update(0.016f);
    EXPECT_EQ(device->GetChannelCount(), 0);
}

TEST_F(AudioDevice, PausedDeviceRefusesNewChannelsAndPlays)
{
    std::unique_ptr<SoundChannelCA> owned(Channel(hum));
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(device->PlaySound(&beep), nullptr);
    device->Pause();
    EXPECT_TRUE(device->IsPaused());
    EXPECT_EQ(device->PlaySound(&beep), nullptr);
    EXPECT_EQ(device->CreateChannel(&beep), nullptr);
    owned->Play(1, false);
    EXPECT_FALSE(owned->IsPlaying());
    // Nothing plays and nothing is reclaimed while paused.
    EXPECT_EQ(ChannelRms(Effects(AudioFiles::BeepFrames * 2), 0), 0.0);
    device->Update(1.0f);
    EXPECT_EQ(device->GetChannelCount(), 2);

    device->Resume();
    EXPECT_FALSE(device->IsPaused());
    owned->Play(1, false);
    EXPECT_TRUE(owned->IsPlaying());
    EXPECT_GT(ChannelRms(Effects(AudioFiles::BeepFrames * 2), 0), 0.1);
    device->Update(0.016f);
    EXPECT_EQ(device->GetChannelCount(), 1); // the beep ran out
}

TEST_F(AudioDevice, VolumesAreClamped)
{
    struct Case {
        float asked;
        float stored;
    };
    const Case cases[] = {
        { 1.7f, 1.0f },
        { -0.2f, 0.0f },
        { 0.3f, 0.3f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };
    for (const Case& c : cases) {
        device->SetSoundVolume(c.asked);
        EXPECT_FLOAT_EQ(device->GetSoundVolume(), c.stored) << c.asked;
        device->SetMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(device->GetMusicVolume(), c.stored) << c.asked;
    }
}

TEST_F(AudioDevice, SoundVolumeChangesLiveChannelsAtOnce)
{
    hum.SetVolume(0.8f);
    std::unique_ptr<SoundChannelCA> channel(Channel(hum));
    ASSERT_NE(channel, nullptr);
    EXPECT_FLOAT_EQ(channel->GetVolume(), 0.8f);
    channel->Play(1, false);
    const double full = ChannelRms(Effects(4800), 0);
    EXPECT_NEAR(full, ToneRms * 0.8, ToneRms * 0.05);
    device->SetSoundVolume(0.5f);
    const double half = ChannelRms(Effects(4800), 0);
    EXPECT_NEAR(half / full, 0.5, 0.02);
}

TEST_F(AudioDevice, PlayOnAPlayingChannelNeedsRestart)
{
    std::unique_ptr<SoundChannelCA> channel(Channel(beep));
    channel->Play(0, false);
    Effects(AudioFiles::BeepFrames / 2);
    channel->Play(0, false); // ignored: still the first half left
    EXPECT_GT(ChannelRms(Effects(AudioFiles::BeepFrames / 2), 0), 0.1);
    EXPECT_EQ(ChannelRms(Effects(100), 0), 0.0);
    EXPECT_TRUE(channel->IsFinished());

    channel->Play(0, true);
    EXPECT_FALSE(channel->IsFinished());
    EXPECT_GT(ChannelRms(Effects(AudioFiles::BeepFrames), 0), 0.1);
}

TEST_F(AudioDevice, LoopingChannelPausesAndResumesWhereItWas)
{
    std::unique_ptr<SoundChannelCA> channel(Channel(beep));
    channel->Play(1, false);
    EXPECT_EQ(channel->GetLoopMode(), 1);
    Effects(AudioFiles::BeepFrames * 3);
    EXPECT_FALSE(channel->IsFinished());
    channel->Pause();
    EXPECT_TRUE(channel->IsPaused());
    EXPECT_EQ(ChannelRms(Effects(480), 0), 0.0);
    channel->Resume();
    EXPECT_GT(ChannelRms(Effects(480), 0), 0.1);
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_TRUE(channel->IsFinished());
}

TEST_F(AudioDevice, MissingSoundLogsOnceAndStaysFailedUntilPurged)
{
    LogRecorder log;
    Sound missing("missing", 3, 1.0f, true);
    EXPECT_EQ(device->CreateChannel(&missing), nullptr);
    EXPECT_EQ(device->PlaySound(&missing), nullptr);
    const std::vector<std::string> once { "[E] error: Failed opening sound file 'missing'.\n" };
    EXPECT_EQ(log.Lines(), once);

    device->PurgeSound(&missing);
    EXPECT_EQ(device->CreateChannel(&missing), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(AudioDevice, GarbageFileGivesNoChannel)
{
    LogRecorder log;
    Sound garbage("garbage", 3, 1.0f, true);
    EXPECT_EQ(device->CreateChannel(&garbage), nullptr);
    EXPECT_EQ(device->CreateChannel(&garbage), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(SoundCache::Instance().Find(&garbage)->failed);
}

TEST_F(AudioDevice, PurgedSoundIsDecodedAgainAndPlays)
{
    std::unique_ptr<SoundChannelCA> first(Channel(hum));
    first->Play(1, false);
    device->PurgeSound(&hum);
    EXPECT_EQ(first->GetEntry(), nullptr);
    EXPECT_EQ(SoundCache::Instance().Find(&hum), nullptr);
    EXPECT_EQ(ChannelRms(Effects(480), 0), 0.0);

    std::unique_ptr<SoundChannelCA> second(Channel(hum));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetEntry(), nullptr);
    second->Play(0, false);
    EXPECT_NEAR(ChannelRms(Effects(4800), 0), ToneRms, ToneRms * 0.05);
    // The first channel stays silent.
    first->Play(1, true);
    EXPECT_FALSE(first->IsPlaying());
}

TEST_F(AudioDevice, PurgeAllStopsEveryChannelAndCounts)
{
    LogRecorder log;
    std::unique_ptr<SoundChannelCA> a(Channel(hum));
    std::unique_ptr<SoundChannelCA> b(Channel(duet));
    a->Play(1, false);
    b->Play(1, false);
    device->PurgeAll();
    EXPECT_TRUE(log.Contains("Purged 2 sounds from audio device.\n"));
    EXPECT_EQ(SoundCache::Instance().GetCount(), 0);
    EXPECT_EQ(ChannelRms(Effects(480), 0), 0.0);
}

TEST_F(AudioDevice, StereoSoundKeepsItsSides)
{
    std::unique_ptr<SoundChannelCA> channel(Channel(duet));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetEntry()->format.channels, 2);
    EXPECT_EQ(channel->GetEntry()->format.samplesPerSec, 44100u);
    channel->Play(0, false);
    // 0.3 s at 44100 Hz last 14400 frames at 48000 Hz.
    std::vector<float> out = Effects(14400 + 480);
    const std::vector<float> body(out.begin(), out.begin() + 2 * 14000);
    EXPECT_NEAR(ChannelRms(body, 0), ToneRms, ToneRms * 0.05);
    EXPECT_NEAR(ChannelRms(body, 1), ToneRms, ToneRms * 0.05);
    const std::vector<float> after(out.begin() + 2 * 14410, out.end());
    EXPECT_EQ(ChannelRms(after, 0), 0.0);
}

TEST_F(AudioDevice, DestroyingTheDeviceReleasesEveryChannel)
{
    LogRecorder log;
    std::unique_ptr<SoundChannelCA> owned(Channel(hum));
    owned->Play(1, false);
    ASSERT_NE(device->PlaySound(&beep), nullptr); // the device's own, freed with it
    device.reset();
    EXPECT_TRUE(log.Contains("Purged 2 sounds from audio device.\n"));
    EXPECT_EQ(owned->GetDevice(), nullptr);
    EXPECT_EQ(owned->GetVoice(), nullptr);
    EXPECT_EQ(owned->GetEntry(), nullptr);
    EXPECT_TRUE(owned->IsFinished());
    owned->Play(1, true);
    owned->SetVolume(0.5f);
    EXPECT_FALSE(owned->IsPlaying());
    owned.reset(); // must not reach the gone device
}

TEST_F(AudioDevice, DestroyedSoundLeavesTheCache)
{
    auto sound = std::make_unique<Sound>("hum", 3, 1.0f, true);
    std::unique_ptr<SoundChannelCA> channel(Channel(*sound));
    channel->Play(1, false);
    const Sound* key = sound.get();
    sound.reset();
    EXPECT_EQ(SoundCache::Instance().Find(key), nullptr);
    EXPECT_EQ(channel->GetEntry(), nullptr);
    EXPECT_EQ(ChannelRms(Effects(480), 0), 0.0);
}

TEST_F(AudioDevice, WithoutEnginesTheDeviceIsSilent)
{
    device.reset();
    Kest::SetAudioOutputFactory([] { return nullptr; });
    LogRecorder log;
    device = std::make_unique<AudioDeviceCA>(nullptr);
    EXPECT_EQ(log.Lines(), std::vector<std::string>(2, "[E] AudioInterface error"));
    EXPECT_EQ(device->GetEffectsEngine(), nullptr);
    EXPECT_EQ(device->CreateChannel(&hum), nullptr);
    EXPECT_EQ(device->PlaySound(&hum), nullptr);
    EXPECT_TRUE(device->PlayMusic(&trackA, 1.0f, 0));
    device->Update(0.1f);
    EXPECT_FALSE(device->IsMusicPlaying());
    device->Pause();
    device->Resume();
}

TEST_F(AudioDevice, MissingTrackAnswersFalseAndLogs)
{
    LogRecorder log;
    Music missing("nomusic");
    EXPECT_FALSE(device->PlayMusic(&missing, 1.0f, 0));
    EXPECT_EQ(log.Lines(), std::vector<std::string> { "[AudioDevice]: Music file 'nomusic' not found.\n" });
    EXPECT_EQ(device->GetCurrentMusic(), nullptr);
    // With no track requested, none is the current one.
    EXPECT_TRUE(device->PlayMusic(nullptr, 1.0f, 0));
}

TEST_F(AudioDevice, SwitchFadesOutThenInOverHalfTheTimeEach)
{
    LogRecorder log;
    ASSERT_TRUE(device->PlayMusic(&trackA, 2.0f, 0));
    device->Update(0.0f); // nothing was playing: the switch happens at once
    EXPECT_TRUE(log.Contains("NEXT MUSIC != NULL.\n"));
    EXPECT_TRUE(log.Contains("PLAYING MUSIC = TRUE.\n"));
    ASSERT_TRUE(device->IsMusicPlaying());
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.0f);
    device->Update(1.0f);
    device->Update(0.1f);
    EXPECT_FALSE(device->IsFading());
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 1.0f);
    const double fullA = ChannelRms(MusicOut(4800), 0);
    EXPECT_NEAR(fullA, ToneRms, ToneRms * 0.05);

    ASSERT_TRUE(device->PlayMusic(&trackC, 2.0f, 0));
    struct Step {
        float dt;
        float factor;
        bool switchPending;
        Music* audible;
    };
    const Step steps[] = {
        { 0.25f, 0.75f, true, &trackA },
        { 0.25f, 0.5f, true, &trackA },
        { 0.5f, 0.0f, true, &trackA }, // exactly at the end: not yet switched
        { 0.1f, 0.0f, false, &trackC }, // the new track starts silent
        { 0.5f, 0.5f, false, &trackC },
        { 0.25f, 0.75f, false, &trackC },
        { 0.5f, 1.0f, false, &trackC },
    };
    for (const Step& step : steps) {
        device->Update(step.dt);
        EXPECT_FLOAT_EQ(device->GetFadeFactor(), step.factor) << step.dt;
        EXPECT_EQ(device->IsSwitchPending(), step.switchPending) << step.dt;
        EXPECT_FLOAT_EQ(MusicVoiceVolume(), step.factor) << step.dt;
        // The sample stream follows the factor.
        EXPECT_NEAR(ChannelRms(MusicOut(4800), 0), ToneRms * step.factor, ToneRms * 0.05) << step.dt;
    }
    EXPECT_FALSE(device->IsFading());
    EXPECT_EQ(device->GetCurrentMusic(), &trackC);
}

TEST_F(AudioDevice, SameTrackAgainNeitherFadesNorRestarts)
{
    ASSERT_TRUE(device->PlayMusic(&trackA, 0.5f, 0));
    device->Update(0.0f);
    device->Update(1.0f);
    ASSERT_FALSE(device->IsFading());
    AudioSourceVoice* voice = device->GetMusicVoice();
    AudioVoiceState before;
    voice->GetState(before);
    EXPECT_TRUE(device->PlayMusic(&trackA, 2.0f, 0));
    EXPECT_FALSE(device->IsFading());
    device->Update(0.5f);
    EXPECT_EQ(device->GetMusicVoice(), voice);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 1.0f);
}

TEST_F(AudioDevice, ZeroFadeTimeSwitchesWhenTimePasses)
{
    device->PlayMusic(&trackA, 0.0f, 0);
    device->Update(0.0f);
    device->Update(0.016f);
    ASSERT_FLOAT_EQ(MusicVoiceVolume(), 1.0f);

    device->PlayMusic(&trackC, 0.0f, 0);
    device->Update(0.0f);
    EXPECT_TRUE(device->IsSwitchPending());
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.0f);
    device->Update(0.016f);
    EXPECT_FALSE(device->IsSwitchPending());
    EXPECT_EQ(device->GetMusicVoice()->GetSourceSampleRate(), 44100u);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.0f);
    device->Update(0.016f);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 1.0f);
    EXPECT_FALSE(device->IsFading());
}

TEST_F(AudioDevice, NoTrackFadesOutAndStops)
{
    device->PlayMusic(&trackA, 0.0f, 0);
    device->Update(0.0f);
    device->Update(0.016f);
    ASSERT_GT(device->GetMusicPcmSize(), 0u);

    EXPECT_FALSE(device->PlayMusic(nullptr, 2.0f, 0));
    device->Update(0.5f);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.5f);
    device->Update(0.5f);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->Update(0.01f);
    EXPECT_FALSE(device->IsMusicPlaying());
    EXPECT_FALSE(device->IsFading());
    EXPECT_EQ(device->GetMusicPcmSize(), 0u);
    AudioVoiceState state;
    device->GetMusicVoice()->GetState(state);
    EXPECT_EQ(state.buffersQueued, 0u);
    EXPECT_EQ(ChannelRms(MusicOut(4800), 0), 0.0);
}

TEST_F(AudioDevice, MusicVolumeDuringAFadeScalesAtOnce)
{
    device->PlayMusic(&trackA, 2.0f, 0);
    device->Update(0.0f);
    device->Update(0.5f);
    ASSERT_FLOAT_EQ(MusicVoiceVolume(), 0.5f);
    device->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.25f);
    device->Update(0.5f);
    EXPECT_FLOAT_EQ(MusicVoiceVolume(), 0.5f);
}

TEST_F(AudioDevice, TrackOfAnotherLayoutGetsAVoiceOfItsOwn)
{
    device->PlayMusic(&trackA, 0.0f, 0); // mono, 22050 Hz
    device->Update(0.0f);
    device->Update(0.016f);
    AudioSourceVoice* mono = device->GetMusicVoice();
    ASSERT_NE(mono, nullptr);

    // Same layout, other rate: the voice is kept with a new rate.
    device->PlayMusic(&trackC, 0.0f, 0); // mono, 44100 Hz
    device->Update(0.016f);
    device->Update(0.016f);
    EXPECT_EQ(device->GetMusicVoice(), mono);
    EXPECT_EQ(mono->GetSourceSampleRate(), 44100u);

    // Stereo with a silent right side: read with the mono layout both sides
    // would sound.
    device->PlayMusic(&trackB, 0.0f, 0);
    device->Update(0.016f);
    device->Update(0.016f);
    ASSERT_NE(device->GetMusicVoice(), nullptr);
    EXPECT_EQ(device->GetMusicVoice()->GetFormat().channels, 2);
    EXPECT_EQ(device->GetMusicVoice()->GetSourceSampleRate(), 44100u);
    EXPECT_EQ(device->GetMusicEngine()->GetSourceVoiceCount(), 1);
    const std::vector<float> out = MusicOut(9600);
    EXPECT_NEAR(ChannelRms(out, 0), ToneRms, ToneRms * 0.05);
    EXPECT_LT(ChannelRms(out, 1), 0.01);
}
