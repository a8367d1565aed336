#pragma once

#include "engine/resources/Image.h"
#include "game/app/Product.h"

#include <cstdint>

namespace Kest {

// The pictures of every product type by kind, registered once by the start-up
// preload steps (which know the file paths) and read by the interface many
// times per frame. Lookups never fail: a type or kind without a picture gives
// the shared empty image. Main thread only.
//
// Returned references stay valid until that key is replaced or the registry
// is cleared; callers copy what they keep.
class ProductImages {
public:
    // The fixed codes of the picture kinds.
    enum Kind : uint32_t {
        KindMain = 177671,
        KindSmall = 177683,
    };

    static const Image& Get(uint32_t kind, ProductType type);
    static const Image& GetImage(ProductType type) { return Get(KindMain, type); }
    static const Image& GetSmallImage(ProductType type) { return Get(KindSmall, type); }
    static const Image& GetSmallImage(const Product& product) { return GetSmallImage(product.GetType()); }

    // Stores a copy, replacing the picture of that key; an empty image changes
    // nothing, so a failed load never hides a picture registered before.
    static void Set(uint32_t kind, ProductType type, const Image& image);
    static void SetImage(ProductType type, const Image& image) { Set(KindMain, type, image); }
    static void SetSmallImage(ProductType type, const Image& image) { Set(KindSmall, type, image); }

    // Forgets every picture.
    static void Clear();
    static int32_t GetCount();
};

}
