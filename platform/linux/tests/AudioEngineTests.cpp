#include "platform/linux/AudioEngine.h"
#include "platform/linux/AudioMasteringVoice.h"
#include "platform/linux/AudioOutput.h"
#include "platform/linux/AudioSourceVoice.h"
#include "platform/linux/NullAudioOutput.h"
#include "platform/linux/SdlAudioOutput.h"
#include "testsupport/LogRecorder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Kest;

namespace {

WaveFormat Pcm16(uint16_t channels, uint32_t rate)
{
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = rate * format.blockAlign;
    return format;
}

AudioBuffer WholeBuffer(const std::vector<int16_t>& samples, uint32_t loopCount = 0)
{
    AudioBuffer buffer;
    buffer.flags = AudioEndOfStream;
    buffer.audioBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    buffer.audioData = reinterpret_cast<const uint8_t*>(samples.data());
    buffer.loopCount = loopCount;
    return buffer;
}

// An engine on a null output that the test pulls from.
struct NullRig {
    NullRig(uint32_t channels = 2)
    {
        SetAudioOutputFactory([this] {
            auto made = std::make_unique<NullAudioOutput>();
            output = made.get();
            return made;
        });
        EXPECT_TRUE(AudioEngine::Create(engine));
        SetAudioOutputFactory(nullptr);
        EXPECT_TRUE(engine->CreateMasteringVoice(&master, channels, 48000));
    }

    AudioSourceVoice* Voice(const WaveFormat& format)
    {
        AudioSourceVoice* voice = nullptr;
        EXPECT_TRUE(engine->CreateSourceVoice(&voice, format));
        return voice;
    }

    uint32_t Queued(AudioSourceVoice* voice)
    {
        AudioVoiceState state;
        voice->GetState(state);
        return state.buffersQueued;
    }

    std::unique_ptr<AudioEngine> engine;
    AudioMasteringVoice* master { nullptr };
    NullAudioOutput* output { nullptr };
};

// Frames (from the start) whose left channel is not silent.
int CountSounding(const std::vector<float>& samples, int channels)
{
    int count = 0;
    for (size_t i = 0; i < samples.size(); i += channels)
        if (samples[i] != 0.0f)
            ++count;
    return count;
}

}

TEST(AudioEngine, MonoPlaysOnBothChannelsAtItsLevelAndVolume)
{
    NullRig rig;
    std::vector<int16_t> pcm(100, 16384);
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 48000));
    ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(pcm)));

    // Nothing before Start: voices are made stopped.
    std::vector<float> out = rig.output->Pull(10);
    EXPECT_EQ(CountSounding(out, 2), 0);

    ASSERT_TRUE(voice->Start());
    ASSERT_TRUE(voice->SetVolume(0.5f));
    out = rig.output->Pull(150);
    ASSERT_EQ(out.size(), 300u);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.25f);
    EXPECT_EQ(CountSounding(out, 2), 100);
    EXPECT_EQ(rig.Queued(voice), 0u);
}

TEST(AudioEngine, StereoKeepsItsChannelsApart)
{
    NullRig rig;
    std::vector<int16_t> pcm;
    for (int i = 0; i < 50; ++i) {
        pcm.push_back(8192);
        pcm.push_back(-16384);
    }
    AudioSourceVoice* voice = rig.Voice(Pcm16(2, 48000));
    ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(pcm)));
    voice->Start();
    std::vector<float> out = rig.output->Pull(60);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    EXPECT_EQ(CountSounding(out, 2), 50);
}

TEST(AudioEngine, ResamplesToTheMasterRateByInterpolating)
{
    NullRig rig;
    // A ramp at half the master rate: every second output frame lies halfway
    // between two source frames.
    std::vector<int16_t> pcm;
    for (int i = 0; i < 100; ++i)
        pcm.push_back(static_cast<int16_t>(i * 100));
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 24000));
    ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(pcm)));
    voice->Start();
    std::vector<float> out = rig.output->Pull(400);
    EXPECT_FLOAT_EQ(out[2 * 2], 100.0f / 32768.0f);
    EXPECT_FLOAT_EQ(out[2 * 3], 150.0f / 32768.0f);
    EXPECT_FLOAT_EQ(out[2 * 197], 9850.0f / 32768.0f);
    // 100 source frames last 200 output frames (the first is the silent 0).
    EXPECT_EQ(CountSounding(out, 2), 199);
    EXPECT_FLOAT_EQ(out[2 * 200], 0.0f);

    AudioVoiceState state;
    voice->GetState(state);
    EXPECT_EQ(state.buffersQueued, 0u);
    EXPECT_EQ(state.samplesPlayed, 100u);
}

TEST(AudioEngine, LoopCountRepeatsTheBuffer)
{
    struct Case {
        uint32_t loopCount;
        int soundingFrames;
        uint32_t queuedAfter;
    };
    const Case cases[] = {
        { 0, 10, 0 },
        { 2, 30, 0 },
        { AudioLoopInfinite, 1000, 1 },
    };
    for (const Case& c : cases) {
        NullRig rig;
        std::vector<int16_t> pcm(10, 1000);
        AudioSourceVoice* voice = rig.Voice(Pcm16(1, 48000));
        ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(pcm, c.loopCount)));
        voice->Start();
        std::vector<float> out = rig.output->Pull(1000);
        EXPECT_EQ(CountSounding(out, 2), c.soundingFrames) << c.loopCount;
        EXPECT_EQ(rig.Queued(voice), c.queuedAfter) << c.loopCount;
    }
}

TEST(AudioEngine, QueuedBuffersFollowEachOtherWithoutAGap)
{
    NullRig rig;
    std::vector<int16_t> first(7, 1000);
    std::vector<int16_t> second(5, 2000);
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 48000));
    ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(first)));
    ASSERT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(second)));
    EXPECT_EQ(rig.Queued(voice), 2u);
    voice->Start();
    std::vector<float> out = rig.output->Pull(20);
    EXPECT_FLOAT_EQ(out[2 * 6], 1000.0f / 32768.0f);
    EXPECT_FLOAT_EQ(out[2 * 7], 2000.0f / 32768.0f);
    EXPECT_EQ(CountSounding(out, 2), 12);
}

TEST(AudioEngine, StopKeepsThePlaceFlushDropsTheAudio)
{
    NullRig rig;
    std::vector<int16_t> pcm(100, 1000);
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 48000));
    voice->SubmitSourceBuffer(WholeBuffer(pcm));
    voice->Start();
    EXPECT_EQ(CountSounding(rig.output->Pull(40), 2), 40);
    voice->Stop();
    EXPECT_EQ(CountSounding(rig.output->Pull(40), 2), 0);
    voice->Start();
    EXPECT_EQ(CountSounding(rig.output->Pull(100), 2), 60);

    voice->SubmitSourceBuffer(WholeBuffer(pcm));
    voice->Stop();
    voice->FlushSourceBuffers();
    EXPECT_EQ(rig.Queued(voice), 0u);
    voice->Start();
    EXPECT_EQ(CountSounding(rig.output->Pull(100), 2), 0);
}

TEST(AudioEngine, StoppedEngineIsSilentAndHoldsEveryVoice)
{
    NullRig rig;
    std::vector<int16_t> pcm(100, 1000);
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 48000));
    voice->SubmitSourceBuffer(WholeBuffer(pcm));
    voice->Start();
    rig.engine->StopEngine();
    EXPECT_EQ(CountSounding(rig.output->Pull(50), 2), 0);
    EXPECT_TRUE(rig.engine->StartEngine());
    EXPECT_EQ(CountSounding(rig.output->Pull(200), 2), 100);
}

TEST(AudioEngine, SampleRateChangesOnlyWithAnEmptyQueue)
{
    NullRig rig;
    std::vector<int16_t> pcm(10, 1000);
    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 22050));
    voice->SubmitSourceBuffer(WholeBuffer(pcm));
    EXPECT_FALSE(voice->SetSourceSampleRate(44100));
    voice->FlushSourceBuffers();
    EXPECT_TRUE(voice->SetSourceSampleRate(44100));
    EXPECT_EQ(voice->GetSourceSampleRate(), 44100u);
    EXPECT_FALSE(voice->SetSourceSampleRate(10));
}

TEST(AudioEngine, RefusesWhatItCannotPlay)
{
    NullRig rig;
    struct Case {
        const char* what;
        WaveFormat format;
    };
    WaveFormat eightBit = Pcm16(1, 44100);
    eightBit.bitsPerSample = 8;
    eightBit.blockAlign = 1;
    WaveFormat floatTag = Pcm16(2, 44100);
    floatTag.formatTag = 3;
    const Case cases[] = {
        { "8-bit", eightBit },
        { "float tag", floatTag },
        { "no channels", Pcm16(0, 44100) },
        { "nine channels", Pcm16(9, 44100) },
        { "rate too low", Pcm16(1, 10) },
    };
    for (const Case& c : cases) {
        AudioSourceVoice* voice = reinterpret_cast<AudioSourceVoice*>(1);
        EXPECT_FALSE(rig.engine->CreateSourceVoice(&voice, c.format)) << c.what;
        EXPECT_EQ(voice, nullptr) << c.what;
    }

    AudioSourceVoice* voice = rig.Voice(Pcm16(1, 44100));
    std::vector<int16_t> pcm(10, 1);
    AudioBuffer empty;
    EXPECT_FALSE(voice->SubmitSourceBuffer(empty));
    AudioBuffer badLoop = WholeBuffer(pcm, 300);
    EXPECT_FALSE(voice->SubmitSourceBuffer(badLoop));
    AudioBuffer pastEnd = WholeBuffer(pcm);
    pastEnd.playBegin = 4;
    pastEnd.playLength = 7;
    EXPECT_FALSE(voice->SubmitSourceBuffer(pastEnd));

    AudioMasteringVoice* second = nullptr;
    EXPECT_FALSE(rig.engine->CreateMasteringVoice(&second));
}

TEST(AudioEngine, NeedsAMasteringVoiceAndADevice)
{
    SetAudioOutputFactory([] { return std::make_unique<NullAudioOutput>(false); });
    std::unique_ptr<AudioEngine> engine;
    ASSERT_TRUE(AudioEngine::Create(engine));
    SetAudioOutputFactory(nullptr);
    AudioMasteringVoice* master = nullptr;
    EXPECT_FALSE(engine->CreateMasteringVoice(&master));
    AudioSourceVoice* voice = nullptr;
    EXPECT_FALSE(engine->CreateSourceVoice(&voice, Pcm16(1, 44100)));

    SetAudioOutputFactory([] { return nullptr; });
    EXPECT_FALSE(AudioEngine::Create(engine));
    EXPECT_EQ(engine, nullptr);
    SetAudioOutputFactory(nullptr);
}

TEST(AudioEngine, DestroyedVoicesLeaveTheMix)
{
    NullRig rig;
    std::vector<int16_t> pcm(100, 1000);
    AudioSourceVoice* a = rig.Voice(Pcm16(1, 48000));
    AudioSourceVoice* b = rig.Voice(Pcm16(1, 48000));
    a->SubmitSourceBuffer(WholeBuffer(pcm));
    b->SubmitSourceBuffer(WholeBuffer(pcm));
    a->Start();
    b->Start();
    EXPECT_FLOAT_EQ(rig.output->Pull(1)[0], 2000.0f / 32768.0f);
    a->DestroyVoice();
    EXPECT_EQ(rig.engine->GetSourceVoiceCount(), 1);
    EXPECT_FLOAT_EQ(rig.output->Pull(1)[0], 1000.0f / 32768.0f);
}

TEST(AudioEngine, SdlOutputIsSharedByEngines)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetAudioOutputFactory([] { return std::make_unique<SdlAudioOutput>(); });
    std::unique_ptr<AudioEngine> music;
    std::unique_ptr<AudioEngine> effects;
    ASSERT_TRUE(AudioEngine::Create(music));
    ASSERT_TRUE(AudioEngine::Create(effects));
    SetAudioOutputFactory(nullptr);
    AudioMasteringVoice* musicMaster = nullptr;
    AudioMasteringVoice* effectsMaster = nullptr;
    ASSERT_TRUE(music->CreateMasteringVoice(&musicMaster, 0, 48000, 0, nullptr, AudioCategoryGameMedia));
    ASSERT_TRUE(effects->CreateMasteringVoice(&effectsMaster, 0, 48000, 0, nullptr, AudioCategoryGameEffects));
    EXPECT_EQ(musicMaster->GetChannels(), 2u);
    EXPECT_EQ(effectsMaster->GetSampleRate(), 48000u);

    std::vector<int16_t> pcm(4800, 1000);
    AudioSourceVoice* voice = nullptr;
    ASSERT_TRUE(effects->CreateSourceVoice(&voice, Pcm16(1, 44100)));
    EXPECT_TRUE(voice->SubmitSourceBuffer(WholeBuffer(pcm, AudioLoopInfinite)));
    EXPECT_TRUE(voice->Start());
    // Releasing while the device's thread mixes must neither hang nor crash.
    effects.reset();
    music.reset();
}

TEST(AudioEngine, DefaultOutputFollowsTheWindowUnlessTheEnvironmentSays)
{
    struct Case {
        const char* backend; // null: unset
        bool sdl;
    };
    const Case cases[] = {
        { nullptr, false }, // no SDL window in this process
        { "null", false },
        { "sdl", true },
        { "other", false },
    };
    for (const Case& c : cases) {
        if (c.backend)
            setenv("KEST_AUDIO_BACKEND", c.backend, 1);
        else
            unsetenv("KEST_AUDIO_BACKEND");
        std::unique_ptr<AudioOutput> output = CreateAudioOutput();
        EXPECT_EQ(dynamic_cast<SdlAudioOutput*>(output.get()) != nullptr, c.sdl) << (c.backend ? c.backend : "unset");
        EXPECT_EQ(dynamic_cast<NullAudioOutput*>(output.get()) != nullptr, !c.sdl)
            << (c.backend ? c.backend : "unset");
    }
    unsetenv("KEST_AUDIO_BACKEND");
}

// In a child process: the device's state is process-wide and stays once no
// device was found.
TEST(SdlAudioOutput, WithoutASoundDeviceItSaysSoOnceAndRefusesQuietly)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        Kest::SetAudioOutputFactory([] { return std::make_unique<Kest::NullAudioOutput>(); });
        std::unique_ptr<Kest::AudioEngine> engine;
        if (!Kest::AudioEngine::Create(engine))
            _exit(10);
        Kest::Testing::LogRecorder log;
        Kest::SdlAudioOutput first;
        Kest::SdlAudioOutput second;
        const bool opened = first.Open(engine.get(), 0, 0, 0) || second.Open(engine.get(), 0, 0, 0);
        const std::vector<std::string> lines = log.Lines();
        if (opened)
            _exit(11);
        if (!Kest::SdlAudioOutput::IsDeviceMissing())
            _exit(12);
        if (lines.size() != 1 || lines[0].find("No sound device could be opened") == std::string::npos)
            _exit(13);
        _exit(0);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no engine, 11: opened, 12: not marked missing, 13: not one line";
}
