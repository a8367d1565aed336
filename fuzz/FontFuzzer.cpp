// Font descriptors (metrics, glyphs, kerning) and font style sheets.
#include "engine/io/MemoryStream.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontStyleSheet.h"
#include "fuzz/FuzzSupport.h"

#include <unordered_set>

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        FontDescriptor descriptor;
        StringT<char> error;
        descriptor.Read(stream, error);
    }
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        FontDescriptor descriptor;
        std::unordered_set<StringT<char>> textures;
        ReadFontStyleSheet(stream, StringT<char>("Fonts/fuzz"), descriptor, textures);
    }
    return 0;
}
