#include "engine/resources/FontStyleSheet.h"

#include "engine/core/Log.h"
#include "engine/io/Stream.h"
#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontXmlValues.h"
#include "engine/text/Encoding.h"
#include "engine/xml/WideXmlReader.h"

#include <algorithm>
#include <cstdio>

namespace Kest {

namespace {

StringT<char> FolderOf(const StringT<char>& path)
{
    for (int32_t i = path.size() - 1; i >= 0; --i)
        if (path[i] == '/' || path[i] == '\\')
            return path.Left(i + 1);
    return StringT<char>();
}

FontLayer ReadLayer(const WideXmlReader& reader, const StringT<char>& familyName)
{
    FontLayer layer;
    layer.imageName = familyName;
    for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
        const StringT<char16_t>& name = reader.GetAttributeName(i);
        const StringT<char16_t>& value = reader.GetAttributeValue(i);
        if (FontXmlNameIs(name, "name")) {
            layer.name = value;
        } else if (FontXmlNameIs(name, "image")) {
            layer.imageName = FolderOf(familyName) + NarrowFontXmlValue(value);
        } else if (FontXmlNameIs(name, "imageSuffix")) {
            layer.imageName = familyName + NarrowFontXmlValue(value);
        } else if (FontXmlNameIs(name, "color")) {
            int r = 0, g = 0, b = 0, a = 255;
            std::sscanf(NarrowFontXmlValue(value).c_str(), "%i %i %i %i", &r, &g, &b, &a);
            // Color's constructor clamps each channel to 0..255.
            layer.color = Color(r, g, b, a);
        } else if (FontXmlNameIs(name, "offset")) {
            std::sscanf(NarrowFontXmlValue(value).c_str(), "%f %f", &layer.offsetX, &layer.offsetY);
        } else if (FontXmlNameIs(name, "offsetX")) {
            layer.offsetX = ParseFontXmlFloat(value);
        } else if (FontXmlNameIs(name, "offsetY")) {
            layer.offsetY = ParseFontXmlFloat(value);
        } else if (FontXmlNameIs(name, "sdf_radius")) {
            layer.sdfRadius = ParseFontXmlFloat(value);
        } else if (FontXmlNameIs(name, "sdf_penumbra")) {
            layer.sdfPenumbra = ParseFontXmlFloat(value);
        }
    }
    return layer;
}

}

void ReadFontStyleSheet(Stream& stream, const StringT<char>& familyName, FontDescriptor& descriptor,
                        std::unordered_set<StringT<char>>& textureNames)
{
    WideXmlReader reader(stream);
    bool haveRoot = false;
    while (reader.Read()) {
        if (reader.GetNodeType() == XmlNodeType::Element) {
            haveRoot = true;
            break;
        }
    }
    if (reader.HasError())
        return;
    if (!haveRoot || !FontXmlNameIs(reader.GetName(), "FontStyles")) {
        Log("[Font]: error: '%s': The root element 'FontStyles' expected.\n", stream.GetName().c_str());
        return;
    }
    const int32_t sizeIndex = reader.FindAttributeNoCase(u"size");
    if (sizeIndex >= 0)
        descriptor.metrics.size = static_cast<float>(ParseFontXmlInteger(reader.GetAttributeValue(sizeIndex)));

    while (reader.Read()) {
        if (reader.GetNodeType() != XmlNodeType::Element || !FontXmlNameIs(reader.GetName(), "FontStyle"))
            continue;
        FontStyle style;
        for (int32_t i = 0; i < reader.GetAttributeCount(); ++i) {
            const StringT<char16_t>& name = reader.GetAttributeName(i);
            const StringT<char16_t>& value = reader.GetAttributeValue(i);
            if (FontXmlNameIs(name, "name"))
                style.name = WideToUtf8(value.c_str(), value.size());
            else if (FontXmlNameIs(name, "leading"))
                style.leading = ParseFontXmlFloat(value);
            else if (FontXmlNameIs(name, "spacing"))
                style.spacing = ParseFontXmlFloat(value);
        }
        while (reader.Read()) {
            if (reader.GetNodeType() == XmlNodeType::EndElement && FontXmlNameIs(reader.GetName(), "FontStyle"))
                break;
            if (reader.GetNodeType() == XmlNodeType::Element && FontXmlNameIs(reader.GetName(), "Layer")) {
                style.layers.push_back(ReadLayer(reader, familyName));
                textureNames.insert(style.layers.back().imageName);
            }
        }
        descriptor.styles.Add(std::move(style));
    }
}

}
