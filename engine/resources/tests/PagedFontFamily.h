#pragma once

#include "engine/resources/FontDescriptor.h"
#include "engine/resources/FontFamily.h"
#include "engine/resources/Texture.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kest::Testing {

// A font family of size 10 without glyphs whose styles draw from the given
// page textures, one layer per texture (null: a layer whose page is not bound),
// as a loaded family has them. The first style with layers is the default.
using PagedStyle = std::pair<const char*, std::vector<std::shared_ptr<Texture>>>;

inline std::shared_ptr<FontFamily> MakePagedFontFamily(const std::vector<PagedStyle>& styles)
{
    FontDescriptor descriptor;
    descriptor.defaultSize = 10.0f;
    descriptor.metrics.size = 10.0f;
    descriptor.metrics.height = 12.0f;
    descriptor.metrics.ascent = 9.0f;
    for (const auto& [name, textures] : styles) {
        FontStyle style;
        style.name = name;
        for (const std::shared_ptr<Texture>& texture : textures) {
            FontLayer layer;
            layer.texture = texture;
            if (texture)
                layer.imageName = texture->GetName();
            style.layers.push_back(layer);
        }
        descriptor.styles.Add(style);
    }
    auto family = std::make_shared<FontFamily>();
    family->SetName("Fonts/Paged");
    family->SetDescriptor(descriptor);
    return family;
}

}
