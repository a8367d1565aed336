#include "AudioTestFiles.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Kest::Testing {

namespace {

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A canonical 16-bit PCM RIFF file.
std::string WaveFile(const TestTone& tone)
{
    const int frames = ToneFrames(tone);
    const uint32_t dataBytes = uint32_t(frames) * tone.channels * 2;
    std::string out = "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, tone.channels, 2);
    PutLe(out, tone.rate, 4);
    PutLe(out, tone.rate * tone.channels * 2, 4);
    PutLe(out, tone.channels * 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < tone.channels; ++c) {
            const double hz = c == 0 ? tone.leftHz : tone.rightHz;
            const double value = tone.amplitude * std::sin(2.0 * pi * hz * i / tone.rate);
            PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))), 2);
        }
    }
    return out;
}

}

int ToneFrames(const TestTone& tone)
{
    return static_cast<int>(std::lround(tone.seconds * tone.rate));
}

std::string MakeOggTone(const TempDir& folder, const std::string& name, const TestTone& tone)
{
    const std::string wav = folder.WriteFile(name + ".wav", WaveFile(tone));
    const std::string ogg = folder / (name + ".ogg");
    if (RunCommand("oggenc -Q -q 6 -o '" + ogg + "' '" + wav + "'") != 0)
        return {};
    return ogg;
}

}
