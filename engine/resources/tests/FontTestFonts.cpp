#include "FontTestFonts.h"

#include "engine/io/MemoryStream.h"
#include "engine/resources/FontStyleSheet.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Kest::Testing {

FontDescriptor ParseFontDescriptor(const std::string& xml, bool* ok, StringT<char>* error)
{
    MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
    FontDescriptor descriptor;
    StringT<char> message;
    const bool read = descriptor.Read(stream, message);
    if (ok)
        *ok = read;
    else
        EXPECT_TRUE(read) << message.c_str();
    if (error)
        *error = message;
    return descriptor;
}

std::shared_ptr<FontFamily> MakeFontFamily(const std::string& descriptorXml, const std::string& stylesXml)
{
    FontDescriptor descriptor = ParseFontDescriptor(descriptorXml);
    const StringT<char> name("Fonts/Test");
    if (!stylesXml.empty()) {
        MemoryStream styles(stylesXml.data(), static_cast<int32_t>(stylesXml.size()));
        std::unordered_set<StringT<char>> textures;
        ReadFontStyleSheet(styles, name, descriptor, textures);
    }
    auto family = std::make_shared<FontFamily>();
    family->SetName(name);
    family->SetDescriptor(descriptor);
    return family;
}

std::string MonospaceDescriptor(const std::string& extraAttributes, const std::string& extraElements)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font size=\"10\" height=\"12\" ascent=\"9\" "
        + extraAttributes + ">\n";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32;
        xml += "  <char code=\"&#" + std::to_string(code) + ";\" width=\"6\" rect=\"" + std::to_string(cell % 16 * 8)
            + " " + std::to_string(cell / 16 * 12) + " 6 10\" offset=\"0 1\"/>\n";
    }
    xml += extraElements;
    xml += "</font>\n";
    return xml;
}

}
