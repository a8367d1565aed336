// Save summaries in server replies and account objects.
#include "engine/json/JsonObject.h"
#include "engine/json/JsonReader.h"
#include "engine/net/GameAuth.h"
#include "engine/ui/SaveSummary.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    std::unique_ptr<JsonObject> reply = JsonReader::ReadMemory(data, static_cast<int32_t>(size));
    GameAuth auth;
    auth.ReadSaveSummaries(reply.get());
    SaveSummary::FromAccountObject(reply.get());
    return 0;
}
