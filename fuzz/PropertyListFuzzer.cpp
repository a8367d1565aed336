// Property lists (the launch settings), loaded from a file as the game does
// and dumped again.
#include "engine/io/MemoryStream.h"
#include "engine/xml/PropertyList.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    const std::string path = Fuzzing::WriteTempFile("fuzz.plist", Fuzzing::InputOf(data, size));
    if (std::unique_ptr<PropertyList> list = PropertyList::Load(StringT<char>(path.c_str()))) {
        MemoryStream out;
        list->WriteJson(out, 0);
    }
    return 0;
}
