// The narrow XML reader: every node with its attributes, then the typed
// element readers that data files use.
#include "engine/io/MemoryStream.h"
#include "engine/xml/XmlReader.h"
#include "fuzz/FuzzSupport.h"

using namespace Kest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzzing::QuietLogs();
    if (size > INT32_MAX)
        return 0;
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        XmlReader reader(stream);
        size_t seen = 0;
        while (reader.Read()) {
            for (int32_t i = 0; i < reader.GetAttributeCount(); ++i)
                seen += static_cast<size_t>(reader.GetAttributeName(i).size() + reader.GetAttributeValue(i).size());
            reader.FindAttribute(StringViewT<char>("name"));
            reader.FindAttributeNoCase(StringViewT<char>("Name"));
        }
        (void)seen;
    }
    {
        MemoryStream stream(data, static_cast<int32_t>(size));
        XmlReader reader(stream);
        for (int i = 0; i < 64 && reader.MoveToStartElement(); ++i) {
            switch (i % 4) {
            case 0: reader.ReadElementString(); break;
            case 1: reader.ReadElementInteger(); break;
            case 2: reader.ReadElementFloat(); break;
            default: reader.Skip(); break;
            }
        }
    }
    return 0;
}
