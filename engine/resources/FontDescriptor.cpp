#include "engine/resources/FontDescriptor.h"

#include "engine/io/Stream.h"
#include "engine/resources/FontXmlValues.h"
#include "engine/xml/WideXmlReader.h"

#include <cstdio>

namespace Kest {

namespace {

void ReadGlyph(const WideXmlReader& reader, FontDescriptor& descriptor)
{
    GlyphRecord glyph;
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
        const StringT<char16_t>& name = reader.GetAttributeName(i);
        const StringT<char16_t>& value = reader.GetAttributeValue(i);
        if (FontXmlNameIs(name, "code")) {
            glyph.code = value.IsEmpty() ? 0u : static_cast<uint32_t>(value[0]);
        } else if (FontXmlNameIs(name, "width")) {
            glyph.advance = static_cast<float>(ParseFontXmlInteger(value));
        } else if (FontXmlNameIs(name, "rect")) {
            int x = 0, y = 0, w = 0, h = 0;
            std::sscanf(NarrowFontXmlValue(value).c_str(), "%i %i %i %i", &x, &y, &w, &h);
            glyph.x = static_cast<float>(x);
            glyph.y = static_cast<float>(y);
            glyph.w = static_cast<float>(w);
            glyph.h = static_cast<float>(h);
            glyph.drawnWidth = glyph.w;
            glyph.drawnHeight = glyph.h;
        } else if (FontXmlNameIs(name, "offset")) {
            int x = 0, y = 0;
            std::sscanf(NarrowFontXmlValue(value).c_str(), "%i %i", &x, &y);
            glyph.offsetX = static_cast<float>(x);
            glyph.offsetY = static_cast<float>(y);
        }
    }
    if (glyph.code != 0)
        descriptor.glyphs.Add(glyph);
}

void ReadKerning(const WideXmlReader& reader, FontDescriptor& descriptor)
{
    KerningPair pair;
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
        const StringT<char16_t>& name = reader.GetAttributeName(i);
        const StringT<char16_t>& value = reader.GetAttributeValue(i);
        if (FontXmlNameIs(name, "pair")) {
            if (value.size() >= 2) {
                pair.first = value[0];
                pair.second = value[1];
            } else {
                pair.first = 0;
                pair.second = 0;
            }
        } else if (FontXmlNameIs(name, "offset")) {
            pair.amount = static_cast<float>(ParseFontXmlInteger(value));
        }
    }
    if (pair.first != 0 && pair.second != 0 && pair.amount != 0.0f)
        descriptor.kerningPairs.Add(pair);
}

}

bool FontDescriptor::Read(Stream& stream, StringT<char>& error)
{
    WideXmlReader reader(stream);
    bool haveRoot = false;
    while (reader.Read()) {
        if (reader.GetNodeType() == XmlNodeType::Element) {
            haveRoot = true;
            break;
        }
    }
    if (reader.HasError()) {
        error = "Failed reading xml descriptor.";
        return false;
    }
    if (!haveRoot || !FontXmlNameIs(reader.GetName(), "font")) {
        error = "The root element 'font' expected.";
        return false;
    }

    int32_t size = 0;
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
        const StringT<char16_t>& name = reader.GetAttributeName(i);
        const StringT<char16_t>& value = reader.GetAttributeValue(i);
        // spacing and vspacing are the only names matched exactly.
        if (FontXmlNameIs(name, "size"))
            size = ParseFontXmlInteger(value);
        else if (FontXmlNameIs(name, "height"))
            metrics.height = static_cast<float>(ParseFontXmlInteger(value));
        else if (FontXmlNameIs(name, "ascent"))
            metrics.ascent = static_cast<float>(ParseFontXmlInteger(value));
        else if (FontXmlNameIs(name, "usize"))
            metrics.usize = static_cast<float>(ParseFontXmlInteger(value));
        else if (FontXmlNameIs(name, "lsize"))
            metrics.lsize = static_cast<float>(ParseFontXmlInteger(value));
        else if (name == u"spacing")
            metrics.spacing = static_cast<float>(ParseFontXmlInteger(value));
        else if (name == u"vspacing")
            metrics.vspacing = static_cast<float>(ParseFontXmlInteger(value));
        else if (FontXmlNameIs(name, "sdf_spread"))
            metrics.sdfSpread = ParseFontXmlFloat(value);
    }
    if (size <= 0) {
        error = "Font size not specified.";
        return false;
    }
    metrics.size = static_cast<float>(size);
    if (defaultSize <= 0.0f)
        defaultSize = metrics.size;
    if (metrics.ascent == 0.0f)
        metrics.ascent = metrics.height;
    if (metrics.usize == 0.0f)
        metrics.usize = metrics.ascent;
    if (metrics.lsize == 0.0f)
        metrics.lsize = metrics.ascent;

    while (reader.Read()) {
        if (reader.GetNodeType() != XmlNodeType::Element)
            continue;
        if (FontXmlNameIs(reader.GetName(), "char"))
            ReadGlyph(reader, *this);
        else if (FontXmlNameIs(reader.GetName(), "kerning"))
            ReadKerning(reader, *this);
    }
    return true;
}

}
