#pragma once

#include "engine/json/JsonObject.h"
#include "testsupport/media/MonospaceFontFamily.h"
#include "engine/resources/tests/SizedBitmaps.h"
#include "game/level/ProductImages.h"
#include "game/preload/SharedBundle.h"

#include "testsupport/game/ProductCatalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kest::Testing {

// Bitmaps of given sizes that live as long as the kit, registered as product
// pictures; the picture registry and the line font are emptied again at the end.
class ProductPictures : public SizedBitmaps {
public:
    ~ProductPictures()
    {
        ProductImages::Clear();
        Resources::SharedBundle::Get().fontSize18.reset();
    }

    // A product type of that name with a localised display name (empty: none).
    static ProductType Register(const char* name, const char* title = nullptr)
    {
        ProductCatalogue().Type({ .name = name, .defaultTitle = title }).RegisterTypes();
        return ProductType(name);
    }
};

}
