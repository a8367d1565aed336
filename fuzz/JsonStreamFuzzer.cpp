// The value reader over a stream (animation files, settings, protected data)
// and the parameter lists loaded from its values.
#include "engine/io/MemoryStream.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonValueTextReader.h"
#include "engine/json/JsonValueTextWriter.h"
#include "engine/json/ParamList.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    Json::TextReader reader(&stream);
    const Json::Value root = reader.Read();
    ParamList params;
    params.LoadFromJsonValue(root);
    return 0;
}
