#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Color.h"
#include "engine/resources/Image.h"

#include <cstdint>

namespace Kest {

class Bitmap;
class Canvas;

// A frame cut from one small texture into a 3 x 3 grid: the corners keep
// their size, the edges and the centre stretch or repeat to fill the target.
// Parts are numbered row by row: 0 top-left, 1 top, 2 top-right, 3 left,
// 4 centre, 5 right, 6 bottom-left, 7 bottom, 8 bottom-right.
// Moved, not copied: each frame holds nine images of its texture.
class NineSliceImages {
public:
    enum TileFlag { TileTop, TileLeft, TileRight, TileBottom, TileCenterX, TileCenterY, TileFlagCount };

    NineSliceImages() = default;
    NineSliceImages(NineSliceImages&&) noexcept = default;
    NineSliceImages& operator=(NineSliceImages&&) noexcept = default;
    NineSliceImages(const NineSliceImages&) = delete;
    NineSliceImages& operator=(const NineSliceImages&) = delete;

    // The centre rectangle is in the texture's logical pixels (its size over
    // its scale); the corners keep the sizes around it. A null texture gives
    // a frame that draws nothing.
    static NineSliceImages Build(Bitmap* texture, int32_t width, int32_t height, const RectF& center,
                                 const uint8_t flags[TileFlagCount]);

    // An image of a region of the texture given in logical pixels.
    static Image FromTextureRect(Bitmap* texture, const RectI& rect);

    RectF destination[9];
    RectI source[9];
    // Tile the top, left, right and bottom edges, the centre across and down.
    uint8_t tile[TileFlagCount] { 1, 1, 1, 1, 1, 1 };
    Image images[9];
};

// Draws the frame with its origin at (x, y). The texture must be the one the
// frame was built from: partial tiles are cut from it.
void DrawNineSliceImages(Canvas& canvas, Bitmap* texture, Color color, float x, float y,
                         const NineSliceImages& frame);

}
