#include "engine/xml/XmlEncoding.h"

namespace Kest {

namespace {

// Indexed by the encoding's value.
constexpr const char* kEncodingNames[] = { "Unknown", "UTF8", "UTF16", "UTF16BE", "Windows1251" };

}

const char* GetXmlEncodingName(XmlEncoding encoding)
{
    auto index = static_cast<int32_t>(encoding);
    if (index < 0 || index >= static_cast<int32_t>(sizeof(kEncodingNames) / sizeof(kEncodingNames[0])))
        return kEncodingNames[0];
    return kEncodingNames[index];
}

}
