// Picture files (PNG, JPEG, WebP, TGA) found through the root file system and
// recognised by their first bytes, as ImageData::Load does for the game.
#include "engine/graphics/ImageData.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/io/MemoryStream.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    static Fuzzing::FuzzFiles files({ "fuzz" });
    files.Set("fuzz", Fuzzing::InputOf(data, size));
    ImageData image;
    if (image.Load(StringT<char>("fuzz")))
        image.ConvertToSupported();
    MemoryStream stream(data, static_cast<int32_t>(size));
    ImageInfo info;
    ReadImageInfo(stream, &info);
    return 0;
}
