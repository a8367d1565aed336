// Compressed texture files (KTX and DDS), whole and header only.
#include "engine/graphics/DdsReader.h"
#include "engine/graphics/KtxReader.h"
#include "engine/graphics/TextureImage.h"
#include "engine/io/MemoryStream.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        TextureImage image;
        StringT<char> error;
        image.Read(stream, &error);
    }
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        TextureInfo info;
        ReadKtxInfo(stream, &info);
    }
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        TextureInfo info;
        ReadDdsInfo(stream, &info);
    }
    return 0;
}
