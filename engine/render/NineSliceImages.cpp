#include "engine/render/NineSliceImages.h"

#include "engine/render/Canvas.h"
#include "engine/resources/Bitmap.h"


namespace Kest {

namespace {

// Repeats the part's image along one axis of its destination and cuts the
// last copy to what is left. A part whose tile has no length would never
// advance: it is stretched instead.
void DrawTiledEdge(Canvas& canvas, Bitmap* texture, Color color, float x, float y, const NineSliceImages& frame,
                   int part, bool across)
{
    const RectF& d = frame.destination[part];
    const RectI& s = frame.source[part];
    const float tile = static_cast<float>(across ? s.width : s.height);
    const float length = across ? d.width : d.height;
    if (tile <= 0.0f) {
        canvas.DrawImageScaled(frame.images[part], color, x + d.x, y + d.y, d.width, d.height);
        return;
    }
    const auto copies = static_cast<int64_t>(length / tile);
    for (int64_t i = 0; i < copies; ++i) {
        const float step = static_cast<float>(i) * tile;
        if (across)
            canvas.DrawImageScaled(frame.images[part], color, x + d.x + step, y + d.y, tile, d.height);
        else
            canvas.DrawImageScaled(frame.images[part], color, x + d.x, y + d.y + step, d.width, tile);
    }
    const float rest = length - static_cast<float>(copies) * tile;
    const float other = across ? d.height : d.width;
    if (rest <= 0.0f || other <= 0.0f)
        return;
    const float at = static_cast<float>(copies) * tile;
    const auto cut = static_cast<int32_t>(rest);
    if (across) {
        const Image piece = NineSliceImages::FromTextureRect(texture, { s.x, s.y, cut, s.height });
        canvas.DrawImageScaled(piece, color, x + d.x + at, y + d.y, rest, d.height);
    } else {
        const Image piece = NineSliceImages::FromTextureRect(texture, { s.x, s.y, s.width, cut });
        canvas.DrawImageScaled(piece, color, x + d.x, y + d.y + at, d.width, rest);
    }
}

void DrawTiledCenter(Canvas& canvas, Bitmap* texture, Color color, float x, float y, const NineSliceImages& frame)
{
    constexpr int Center = 4;
    const RectF& d = frame.destination[Center];
    const RectI& s = frame.source[Center];
    const bool acrossFlag = frame.tile[NineSliceImages::TileCenterX] != 0;
    const bool downFlag = frame.tile[NineSliceImages::TileCenterY] != 0;
    if (acrossFlag && !downFlag) {
        DrawTiledEdge(canvas, texture, color, x, y, frame, Center, true);
        return;
    }
    if (downFlag && !acrossFlag) {
        DrawTiledEdge(canvas, texture, color, x, y, frame, Center, false);
        return;
    }
    const auto tileWidth = static_cast<float>(s.width);
    const auto tileHeight = static_cast<float>(s.height);
    if (tileWidth <= 0.0f || tileHeight <= 0.0f) {
        canvas.DrawImageScaled(frame.images[Center], color, x + d.x, y + d.y, d.width, d.height);
        return;
    }
    const auto columns = static_cast<int64_t>(d.width / tileWidth);
    const auto rows = static_cast<int64_t>(d.height / tileHeight);
    const float restWidth = d.width - static_cast<float>(columns) * tileWidth;
    const float restHeight = d.height - static_cast<float>(rows) * tileHeight;
    auto drawRow = [&](float top, float height, int32_t sourceHeight) {
        const bool cutRow = sourceHeight != s.height;
        const Image rowImage = cutRow ? NineSliceImages::FromTextureRect(texture, { s.x, s.y, s.width, sourceHeight })
                                      : Image {};
        const Image& whole = cutRow ? rowImage : frame.images[Center];
        for (int64_t column = 0; column < columns; ++column) {
            canvas.DrawImageScaled(whole, color, x + d.x + static_cast<float>(column) * tileWidth, top, tileWidth,
                                   height);
        }
        if (restWidth > 0.0f) {
            const Image piece = NineSliceImages::FromTextureRect(
                texture, { s.x, s.y, static_cast<int32_t>(restWidth), sourceHeight });
            canvas.DrawImageScaled(piece, color, x + d.x + static_cast<float>(columns) * tileWidth, top, restWidth,
                                   height);
        }
    };
    for (int64_t row = 0; row < rows; ++row)
        drawRow(y + d.y + static_cast<float>(row) * tileHeight, tileHeight, s.height);
    if (restHeight > 0.0f)
        drawRow(y + d.y + static_cast<float>(rows) * tileHeight, restHeight, static_cast<int32_t>(restHeight));
}

}

Image NineSliceImages::FromTextureRect(Bitmap* texture, const RectI& rect)
{
    return Image::FromBitmapRect(texture, static_cast<float>(rect.x), static_cast<float>(rect.y),
                                 static_cast<float>(rect.width), static_cast<float>(rect.height));
}

NineSliceImages NineSliceImages::Build(Bitmap* texture, int32_t width, int32_t height, const RectF& center,
                                       const uint8_t flags[TileFlagCount])
{
    NineSliceImages frame;
    if (!texture)
        return frame;
    const float scale = texture->GetScale() > 0.0f ? texture->GetScale() : 1.0f;
    const float textureWidth = static_cast<float>(texture->GetWidth()) / scale;
    const float textureHeight = static_cast<float>(texture->GetHeight()) / scale;
    const auto left = static_cast<int32_t>(center.x);
    const auto top = static_cast<int32_t>(center.y);
    const auto centerWidth = static_cast<int32_t>(center.width);
    const auto centerHeight = static_cast<int32_t>(center.height);
    const auto rightWidth = static_cast<int32_t>(textureWidth - center.x - center.width);
    const auto bottomHeight = static_cast<int32_t>(textureHeight - center.y - center.height);
    const auto rightX = static_cast<int32_t>(center.x + center.width);
    const auto bottomY = static_cast<int32_t>(center.y + center.height);

    const int32_t columnX[3] { 0, left, rightX };
    const int32_t columnWidth[3] { left, centerWidth, rightWidth };
    const int32_t rowY[3] { 0, top, bottomY };
    const int32_t rowHeight[3] { top, centerHeight, bottomHeight };
    for (int part = 0; part < 9; ++part) {
        const int column = part % 3;
        const int row = part / 3;
        frame.source[part] = { columnX[column], rowY[row], columnWidth[column], rowHeight[row] };
        frame.images[part] = FromTextureRect(texture, frame.source[part]);
        const RectI& s = frame.source[part];
        frame.destination[part] = { static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.width),
                                    static_cast<float>(s.height) };
    }

    const auto middleWidth = static_cast<float>(width - left - rightWidth);
    const auto middleHeight = static_cast<float>(height - top - bottomHeight);
    const auto farX = static_cast<float>(width - rightWidth);
    const auto farY = static_cast<float>(height - bottomHeight);
    RectF* d = frame.destination;
    d[1].width = middleWidth;
    d[2].x = farX;
    d[3].height = middleHeight;
    d[4].width = middleWidth;
    d[4].height = middleHeight;
    d[5].x = farX;
    d[5].height = middleHeight;
    d[6].y = farY;
    d[7].y = farY;
    d[7].width = middleWidth;
    d[8].x = farX;
    d[8].y = farY;
    for (int i = 0; i < TileFlagCount; ++i)
        frame.tile[i] = flags ? flags[i] : 0;
    return frame;
}

void DrawNineSliceImages(Canvas& canvas, Bitmap* texture, Color color, float x, float y,
                         const NineSliceImages& frame)
{
    const uint8_t* tile = frame.tile;
    const bool tiled[9] {
        false,
        tile[NineSliceImages::TileTop] != 0,
        false,
        tile[NineSliceImages::TileLeft] != 0,
        tile[NineSliceImages::TileCenterX] != 0 || tile[NineSliceImages::TileCenterY] != 0,
        tile[NineSliceImages::TileRight] != 0,
        false,
        tile[NineSliceImages::TileBottom] != 0,
        false,
    };
    for (int part = 0; part < 9; ++part) {
        if (tiled[part])
            continue;
        const RectF& d = frame.destination[part];
        canvas.DrawImageScaled(frame.images[part], color, x + d.x, y + d.y, d.width, d.height);
    }
    if (tiled[1])
        DrawTiledEdge(canvas, texture, color, x, y, frame, 1, true);
    if (tiled[7])
        DrawTiledEdge(canvas, texture, color, x, y, frame, 7, true);
    if (tiled[3])
        DrawTiledEdge(canvas, texture, color, x, y, frame, 3, false);
    if (tiled[5])
        DrawTiledEdge(canvas, texture, color, x, y, frame, 5, false);
    if (tiled[4])
        DrawTiledCenter(canvas, texture, color, x, y, frame);
}

}
