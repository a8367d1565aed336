// The font override table (which font family each language uses instead).
#include "engine/render/FontOverrideTable.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    static Fuzzing::FuzzFiles files({ "Fonts/FontsOverride.json" });
    files.Set("Fonts/FontsOverride.json", Fuzzing::InputOf(data, size));
    FontOverrideTable table;
    if (table.Load(StringT<char>("Fonts/FontsOverride.json")))
        table.Find(StringT<char>("english"), StringT<char>("Main"));
    return 0;
}
