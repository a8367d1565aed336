#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

namespace Kest {

// The nine-slice description stored beside an image as its path + ".json":
// "innerRectData" ("%i %i\t%i %i") and the "tilingType" names as a mask
// (bit 1 top edge, 2 left edge, 3 right edge, 4 bottom edge, 5 centre across,
// 6 centre down). All zero when the image has no description.
struct SliceDescription {
    int32_t x { 0 };
    int32_t y { 0 };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t tiling { 0 };

    // Read through the root file system.
    static SliceDescription Read(const StringT<char>& path);
};

}
