#pragma once

#include "AudioTestFiles.h"
#include "engine/app/GameAppBase.h"
#include "engine/io/DirectoryFileSystem.h"
#include "engine/io/RootFileSystem.h"
#include "platform/linux/AudioOutput.h"
#include "platform/linux/NullAudioOutput.h"
#include "platform/uwp/AudioDeviceCA.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// The tracks every audio device test plays, made once per test program.
class AudioFiles {
public:
    static const AudioFiles& Get()
    {
        static AudioFiles files;
        return files;
    }

    std::string Folder() const { return m_folder.Path().string(); }

    // 0.1 s mono 48000 Hz.
    static constexpr int BeepFrames = 4800;

private:
    AudioFiles()
    {
        MakeOggTone(m_folder, "beep", { 1, 48000, 0.1, 440.0, 440.0, 0.5 });
        MakeOggTone(m_folder, "hum", { 1, 48000, 0.5, 300.0, 300.0, 0.5 });
        MakeOggTone(m_folder, "duet", { 2, 44100, 0.3, 440.0, 660.0, 0.5 });
        MakeOggTone(m_folder, "trackA", { 1, 22050, 1.0, 220.0, 220.0, 0.5 });
        MakeOggTone(m_folder, "trackB", { 2, 44100, 1.0, 440.0, 0.0, 0.5 });
        MakeOggTone(m_folder, "trackC", { 1, 44100, 1.0, 330.0, 330.0, 0.5 });
        m_folder.WriteFile("garbage.ogg", "this is no Ogg stream, only text that claims to be one");
    }

    TempDir m_folder;
};

// Serves the test tracks through the process's root file system and makes
// every audio engine created while it is installed use a null output, which it
// records in creation order (a device makes its music engine first).
// Applications constructed meanwhile get a real device, as the platform's
// start-up arranges.
class AudioRig {
public:
    AudioRig()
    {
        m_fileSystem = std::make_unique<DirectoryFileSystem>(AudioFiles::Get().Folder().c_str(), true);
        m_root.Mount(m_fileSystem.get(), 1.0f);
        SetAudioOutputFactory([this] {
            auto made = std::make_unique<NullAudioOutput>();
            outputs.push_back(made.get());
            return made;
        });
        AudioDeviceCA::InstallApplicationFactory();
    }
    ~AudioRig()
    {
        GameAppBase::SetAudioDeviceFactory(nullptr);
        SetAudioOutputFactory(nullptr);
    }

    NullAudioOutput* MusicOutput() const { return outputs.size() > 0 ? outputs[0] : nullptr; }
    NullAudioOutput* EffectsOutput() const { return outputs.size() > 1 ? outputs[1] : nullptr; }

    std::vector<NullAudioOutput*> outputs;

private:
    RootFileSystem m_root;
    std::unique_ptr<DirectoryFileSystem> m_fileSystem;
};

// Root mean square of one channel of interleaved stereo samples.
inline double ChannelRms(const std::vector<float>& samples, int channel)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = channel; i < samples.size(); i += 2, ++count)
        sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / count) : 0.0;
}

}
