// Binary JSON documents (saves and cached server data).
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonBinaryReader.h"
#include "engine/json/JsonObject.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    JsonBinaryReader reader;
    reader.Read(&stream, 0);
    return 0;
}
