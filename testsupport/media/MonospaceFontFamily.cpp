#include "testsupport/media/MonospaceFontFamily.h"

#include "engine/io/MemoryStream.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Kest::Testing {

namespace {

void AddGlyph(std::string& xml, int code, int cell)
{
    xml += "  <char code=\"&#" + std::to_string(code) + ";\" width=\"6\" rect=\"" + std::to_string(cell % 16 * 8)
        + " " + std::to_string(cell / 16 * 12) + " 6 10\" offset=\"0 1\"/>\n";
}

}

std::shared_ptr<FontFamily> MakeMonospaceFamily(std::shared_ptr<Texture> page)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font size=\"10\" height=\"12\" ascent=\"9\">\n";
    int cell = 0;
    for (int code = 32; code < 127; ++code)
        AddGlyph(xml, code, cell++);
    for (const char16_t* letter = MonospaceFont::NonAsciiLetters; *letter; ++letter)
        AddGlyph(xml, *letter, cell++);
    xml += "</font>\n";
    MemoryStream stream(xml.data(), static_cast<int32_t>(xml.size()));
    FontDescriptor descriptor;
    StringT<char> error;
    if (!descriptor.Read(stream, error)) {
        // The descriptor is ours: a failure here is a broken reader, and every
        // test built on the font would mislead.
        std::fprintf(stderr, "[MonospaceFont]: the descriptor does not read: %s\n", error.c_str());
        std::abort();
    }
    for (const char* name : { "Default", "Beige", "RedBrightShadow" }) {
        FontStyle style;
        style.name = name;
        FontLayer layer;
        if (page) {
            layer.texture = page;
            layer.color = Color(255, 255, 255, 255);
        }
        style.layers.push_back(layer);
        descriptor.styles.Add(style);
    }
    auto family = std::make_shared<FontFamily>();
    family->SetName(StringT<char>("Fonts/Mono"));
    family->SetDescriptor(descriptor);
    return family;
}

std::shared_ptr<Font> MakeMonospaceFont(std::shared_ptr<Texture> page)
{
    return MakeMonospaceFamily(std::move(page))->GetFont(StringT<char>(""), MonospaceFont::Size);
}

}
