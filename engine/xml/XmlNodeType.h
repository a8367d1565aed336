#pragma once

#include <cstdint>

namespace Kest {

enum class XmlNodeType : int32_t {
    None = 0,
    Declaration = 1,            // <?xml ...?>
    ProcessingInstruction = 2,  // any other <?target ...?>
    Comment = 3,
    Element = 4,                // a start tag, empty-element tags included
    EndElement = 5,             // an end tag, or the end that follows an empty-element tag
    Text = 6,
};

}
