// The level descriptions: a protected data file whose one entry is the
// document, read by LevelsDescription::Load as at start-up.
#include "fuzz/FuzzSupport.h"
#include "game/level/LevelsDescription.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    static Fuzzing::FuzzFiles files({ "Data/levels.pak" });
    files.Set("Data/levels.pak", Fuzzing::StoredZip("levels.json", Fuzzing::InputOf(data, size)));
    LevelsDescription::Load(StringT<char>("Data/levels"));
    return 0;
}
