#pragma once

#include <cstdint>

namespace Kest {

// Text encodings of XML documents. The values are stored in writer settings
// and compared by the readers, so they stay fixed.
enum class XmlEncoding : int32_t {
    Unknown = 0,
    UTF8 = 1,
    UTF16 = 2,      // little-endian code units
    UTF16BE = 3,
    Windows1251 = 4,
};

// "Unknown", "UTF8", "UTF16", "UTF16BE" or "Windows1251": the names the
// narrow reader prints when it refuses an encoding; "Unknown" for any other value.
const char* GetXmlEncodingName(XmlEncoding encoding);

}
