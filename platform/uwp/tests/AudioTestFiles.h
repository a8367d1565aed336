#pragma once

#include "testsupport/TempDir.h"

#include <string>

namespace Kest::Testing {

// A tone to encode: a sine per channel (0 Hz gives silence on that channel).
struct TestTone {
    int channels { 1 };
    int rate { 44100 };
    double seconds { 0.5 };
    double leftHz { 440.0 };
    double rightHz { 440.0 };
    double amplitude { 0.5 };
};

// Writes "<name>.wav" with the tone and encodes it with oggenc
// into "<name>.ogg" below the folder; answers the Ogg path, empty on failure.
std::string MakeOggTone(const TempDir& folder, const std::string& name, const TestTone& tone);

// The number of frames the tone holds.
int ToneFrames(const TestTone& tone);

}
