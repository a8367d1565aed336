// The UTF-16 XML reader (localized layouts and level files) with its entity
// decoding.
#include "engine/io/MemoryStream.h"
#include "engine/xml/WideXmlReader.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    MemoryStream stream(data, static_cast<int32_t>(size));
    WideXmlReader reader(stream);
    while (reader.Read()) {
        WideXmlReader::DecodeEntities(reader.GetValue());
        for (int32_t i = 0; i < reader.GetAttributeCount(); ++i)
            WideXmlReader::DecodeEntities(reader.GetAttributeValue(i));
    }
    return 0;
}
