// JSON documents as the game reads them: the reader that recognises text
// (any encoding) and binary documents, and the text reader itself, whose tree
// is then loaded into a parameter list.
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonTextReader.h"
#include "engine/json/ParamList.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    std::unique_ptr<JsonObject> root = JsonReader::ReadMemory(data, static_cast<int32_t>(size));
    MemoryStream stream(data, static_cast<int32_t>(size));
    std::unique_ptr<JsonObject> text = JsonTextReader::ReadStream(&stream);
    if (text) {
        ParamList params;
        params.LoadFromJsonObject(text.get());
    }
    return 0;
}
