#pragma once

#include "engine/io/MemoryStream.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/Font.h"
#include "engine/resources/FontFamily.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kest::Testing {

// A font family whose printable ASCII characters all advance 6 pixels at size
// 10 (line height 12), with the styles "Default", "Beige" and
// "RedBrightShadow", so tests can tell by style which font drew a text.
inline std::shared_ptr<FontFamily> MakeMonospaceFamily()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font size=\"10\" height=\"12\" ascent=\"9\">\n";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32;
        xml += "  <char code=\"&#" + std::to_string(code) + ";\" width=\"6\" rect=\"" + std::to_string(cell % 16 * 8)
            + " " + std::to_string(cell / 16 * 12) + " 6 10\" offset=\"0 1\"/>\n";
    }
    xml += "</font>\n";
    MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
    FontDescriptor descriptor;
    StringT<char> error;
    EXPECT_TRUE(descriptor.Read(stream, error)) << error.c_str();
    for (const char* name : { "Default", "Beige", "RedBrightShadow" }) {
        FontStyle style;
        style.name = name;
        style.layers.push_back(FontLayer {});
        descriptor.styles.Add(style);
    }
    auto family = std::make_shared<FontFamily>();
    family->SetName(StringT<char>("Fonts/Mono"));
    family->SetDescriptor(descriptor);
    return family;
}

// The family's plain font at size 10.
inline std::shared_ptr<Font> MakeMonospaceFont()
{
    return MakeMonospaceFamily()->GetFont(StringT<char>(""), 10);
}

}
