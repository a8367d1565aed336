#include "testsupport/JsonText.h"

#include "engine/io/MemoryStream.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonTextWriter.h"

#include <gtest/gtest.h>

namespace Kest::Testing {

std::string CompactJsonText(const JsonObject& root)
{
    Array<uint8_t> bytes;
    MemoryStream stream(&bytes, MemoryStream::AccessReadWrite);
    JsonTextWriter writer;
    EXPECT_TRUE(writer.Write(&root, &stream, JsonWriter::FlagCompact));
    // Blanks outside strings are the writer's layout, not the document.
    std::string text;
    bool inString = false;
    for (int32_t i = 0; i < bytes.Count(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (inString && c == '\\') {
            text += c;
            text += static_cast<char>(bytes[++i]);
            continue;
        }
        if (c == '"')
            inString = !inString;
        if (inString || (c != ' ' && c != '\n' && c != '\t'))
            text += c;
    }
    return text;
}

} // namespace Kest::Testing
