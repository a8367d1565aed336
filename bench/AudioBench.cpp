// Audio: decoding a 60 s stereo Ogg track through the engine's stream
// callbacks against a bare ov_read loop over the same bytes, and the mixer's
// cost for 32 playing voices. Prints the decoding ratio (target: at least
// 0.95 of the bare loop) and how much of real time the mixing takes.

#include "engine/io/MemoryStream.h"
#include "platform/linux/AudioEngine.h"
#include "platform/linux/AudioMasteringVoice.h"
#include "platform/linux/AudioOutput.h"
#include "platform/linux/AudioSourceVoice.h"
#include "platform/linux/NullAudioOutput.h"
#include "platform/uwp/OggDecoder.h"

#include "bench/BestRateReporter.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace Kest;

namespace {

constexpr int TrackSeconds = 60;
constexpr int TrackRate = 44100;
constexpr int MixVoices = 32;
constexpr int MixFrames = 1024;

// Made once with python3 and oggenc in a temporary folder.
const std::string& Track()
{
    static const std::string bytes = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kest-audio-bench";
        std::filesystem::create_directories(folder);
        const std::string wav = (folder / "track.wav").string();
        const std::string ogg = (folder / "track.ogg").string();
        const std::string script = "import math, struct, wave\n"
                                   "w = wave.open('" + wav + "', 'wb')\n"
                                   "w.setnchannels(2); w.setsampwidth(2); w.setframerate(" + std::to_string(TrackRate) + ")\n"
                                   "out = bytearray()\n"
                                   "for i in range(" + std::to_string(TrackRate * TrackSeconds) + "):\n"
                                   "    t = i / " + std::to_string(TrackRate) + "\n"
                                   "    l = 0.4 * math.sin(2 * math.pi * 220 * t) + 0.2 * math.sin(2 * math.pi * 1330 * t)\n"
                                   "    r = 0.4 * math.sin(2 * math.pi * 330 * t) + 0.1 * math.sin(2 * math.pi * 2700 * t * (1 + 0.1 * math.sin(t)))\n"
                                   "    out += struct.pack('<hh', int(l * 32767), int(r * 32767))\n"
                                   "w.writeframes(bytes(out)); w.close()\n";
        const std::string py = (folder / "track.py").string();
        std::ofstream(py) << script;
        if (std::system(("python3 '" + py + "' && oggenc -Q -q 5 -o '" + ogg + "' '" + wav + "'").c_str()) != 0) {
            std::fprintf(stderr, "could not make the benchmark track\n");
            std::exit(1);
        }
        std::ifstream in(ogg, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        std::filesystem::remove_all(folder);
        return data.str();
    }();
    return bytes;
}

// Decodes the track as the audio device does; answers the bytes decoded.
uint64_t DecodeThroughEngine(const std::string& track)
{
    MemoryStream stream(track.data(), static_cast<int32_t>(track.size()));
    DecodedPcm pcm;
    if (DecodeOgg(stream, false, pcm) != OggDecodeResult::Decoded)
        return 0;
    benchmark::DoNotOptimize(pcm.data.get());
    return pcm.bytes;
}

void EngineDecode(benchmark::State& state)
{
    const std::string& track = Track();
    uint64_t decoded = 0;
    for (auto _ : state)
        decoded = DecodeThroughEngine(track);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(decoded));
}

// The same work with the least code around the decoder: plain memory
// callbacks and one preallocated block.
struct MemorySource {
    const char* data;
    size_t size;
    size_t position;
};

size_t MemoryRead(void* buffer, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<MemorySource*>(source);
    const size_t n = std::min(size * count, memory->size - memory->position);
    std::memcpy(buffer, memory->data + memory->position, n);
    memory->position += n;
    return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<MemorySource*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(memory->position) : int64_t(memory->size);
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(memory->size))
        return -1;
    memory->position = size_t(target);
    return 0;
}

long MemoryTell(void* source)
{
    return long(static_cast<MemorySource*>(source)->position);
}

uint64_t DecodeBare(const std::string& track)
{
    MemorySource source { track.data(), track.size(), 0 };
    ov_callbacks callbacks { MemoryRead, MemorySeek, nullptr, MemoryTell };
    OggVorbis_File file;
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        return 0;
    const vorbis_info* info = ov_info(&file, -1);
    const size_t length = size_t(ov_pcm_total(&file, -1)) * info->channels * 2;
    char* block = static_cast<char*>(std::malloc(length));
    size_t done = 0;
    int bitstream = 0;
    while (done < length) {
        const long got = ov_read(&file, block + done, int(std::min<size_t>(4096, length - done)), 0, 2, 1, &bitstream);
        if (got <= 0)
            break;
        done += size_t(got);
    }
    ov_clear(&file);
    benchmark::DoNotOptimize(block);
    std::free(block);
    return done;
}

void BareOvRead(benchmark::State& state)
{
    const std::string& track = Track();
    uint64_t decoded = 0;
    for (auto _ : state)
        decoded = DecodeBare(track);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(decoded));
}

// Both decodings alternate inside one run, so load from elsewhere on the
// machine hits both alike; the best time of each gives the ratio.
void DecodeRatio(benchmark::State& state)
{
    const std::string& track = Track();
    double bestEngine = 1e9;
    double bestBare = 1e9;
    bool engineFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool engine = (turn == 0) == engineFirst;
            const auto start = std::chrono::steady_clock::now();
            engine ? DecodeThroughEngine(track) : DecodeBare(track);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double& best = engine ? bestEngine : bestBare;
            best = std::min(best, seconds);
        }
        engineFirst = !engineFirst;
    }
    state.counters["engine_ms"] = bestEngine * 1000.0;
    state.counters["bare_ms"] = bestBare * 1000.0;
    state.counters["ratio"] = bestBare / bestEngine;
}

// 32 looping voices, half mono at 22050 Hz and half stereo at 44100 Hz, all
// resampled into the 48000 Hz stereo mix.
void Mix32Voices(benchmark::State& state)
{
    NullAudioOutput* output = nullptr;
    SetAudioOutputFactory([&output] {
        auto made = std::make_unique<NullAudioOutput>();
        output = made.get();
        return made;
    });
    std::unique_ptr<AudioEngine> engine;
    AudioEngine::Create(engine);
    SetAudioOutputFactory(nullptr);
    AudioMasteringVoice* master = nullptr;
    engine->CreateMasteringVoice(&master, 2, 48000);

    std::vector<int16_t> pcm(44100 * 2);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(8000 * std::sin(double(i) * 0.01));
    for (int v = 0; v < MixVoices; ++v) {
        const bool stereo = v % 2 == 1;
        WaveFormat format;
        format.formatTag = WaveFormatPcm;
        format.channels = stereo ? 2 : 1;
        format.samplesPerSec = stereo ? 44100 : 22050;
        format.bitsPerSample = 16;
        format.blockAlign = uint16_t(format.channels * 2);
        format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
        AudioSourceVoice* voice = nullptr;
        engine->CreateSourceVoice(&voice, format);
        AudioBuffer buffer;
        buffer.audioBytes = uint32_t(pcm.size() * 2);
        buffer.audioData = reinterpret_cast<const uint8_t*>(pcm.data());
        buffer.loopCount = AudioLoopInfinite;
        voice->SubmitSourceBuffer(buffer);
        voice->SetVolume(0.5f);
        voice->Start();
    }
    std::vector<float> out(MixFrames * 2);
    for (auto _ : state) {
        engine->Render(out.data(), MixFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * MixFrames);
    engine.reset();
}

// The best run counts: the machine's other load only ever slows a run down.
BENCHMARK(EngineDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOvRead)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeRatio)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(Mix32Voices)->Unit(benchmark::kMicrosecond)->Repetitions(3);


}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Track();
    Kest::Bench::BestRateReporter reporter({ "bytes_per_second", "items_per_second", "ratio" });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.rates["DecodeRatio"];
    const double mixFrames = reporter.rates["Mix32Voices"];
    std::printf("\ndecoding through engine streams / bare ov_read loop: %.3f (target >= 0.95)\n", ratio);
    std::printf("mixing %d voices: %.1fx real time at 48000 Hz (%.2f%% of one core)\n", MixVoices,
                mixFrames / 48000.0, mixFrames > 0 ? 48000.0 / mixFrames * 100.0 : 0.0);
    benchmark::Shutdown();
    return 0;
}
