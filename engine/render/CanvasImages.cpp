// The picture-drawing operations of the canvas: images, bitmaps, texture
// rectangles and crossfades. Each computes four destination and four texel
// corners and ends in AddQuad (crossfades in the two-texture batch).
#include "engine/render/Canvas.h"
#include "engine/render/RenderEnums.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/Image.h"
#include "engine/resources/SubTexture.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>

namespace Kest {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
const Color White { 255, 255, 255, 255 };

float Sign(float value)
{
    return value > 0.0f ? 1.0f : -1.0f;
}

void RectCorners(PointF* corners, float left, float top, float right, float bottom)
{
    corners[0] = { left, top };
    corners[1] = { left, bottom };
    corners[2] = { right, bottom };
    corners[3] = { right, top };
}

void RectCorners(PointF* corners, const RectF& rect)
{
    RectCorners(corners, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
}

// Turns the local corners by -degrees and moves them to (x, y).
void RotateCorners(PointF* corners, float x, float y, float degrees)
{
    const float a = -degrees * DegreesToRadians;
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        const PointF p = corners[i];
        corners[i] = { p.x * c - p.y * s + x, p.x * s + p.y * c + y };
    }
}

Color WithAlpha(Color color, int32_t alpha)
{
    color.a = static_cast<uint8_t>(alpha);
    return color;
}

// The sub-texture a bitmap draws with, asked for on first use (the resource
// manager may have to look it up); null when the bitmap has none.
SubTexture* SubTextureOf(Bitmap* bitmap)
{
    if (!bitmap)
        return nullptr;
    const std::shared_ptr<SubTexture>& held = bitmap->PeekSubTexture();
    if (held && held->GetState() != ResourceState::Unloaded)
        return held.get();
    bitmap->GetSubTexture();
    return bitmap->PeekSubTexture().get();
}

// The bitmap's texture resource, or null. The reference stays valid while
// the bitmap is locked, since the bitmap holds the sub-texture that holds it.
const std::shared_ptr<Texture>* TextureOf(Bitmap* bitmap)
{
    SubTexture* subTexture = SubTextureOf(bitmap);
    if (!subTexture || !subTexture->GetTexture())
        return nullptr;
    return &subTexture->GetTexture();
}

// Stamps the bitmap so the resource sweep keeps it.
void MarkUsed(Bitmap* bitmap)
{
    bitmap->Touch();
}

// The image's source rectangle moved by its bitmap's place in the texture
// (what Image::GetTextureRect gives, without locking the reference again).
RectF TextureRectOf(const Image& image, Bitmap* bitmap)
{
    const RectI& source = image.GetSourceRect();
    PointI origin;
    if (SubTexture* subTexture = SubTextureOf(bitmap))
        origin = { subTexture->GetPageRect().x, subTexture->GetPageRect().y };
    return { static_cast<float>(source.x + origin.x), static_cast<float>(source.y + origin.y),
             static_cast<float>(source.width), static_cast<float>(source.height) };
}

// The texels of the part P of a rectangle R that shows the source S.
RectF MapSource(const RectF& part, const RectF& rect, const RectF& source)
{
    if (rect.width == 0.0f || rect.height == 0.0f)
        return { source.x, source.y, 0.0f, 0.0f };
    return { source.x + (part.x - rect.x) / rect.width * source.width,
             source.y + (part.y - rect.y) / rect.height * source.height, part.width / rect.width * source.width,
             part.height / rect.height * source.height };
}

}

// ---- Images ----------------------------------------------------------------

// Locks the image's bitmap for the call (the resource thread may replace it
// behind the reference) and hands the texture and texel rectangle on.
template <class Draw>
static void WithImage(const Image& image, Draw draw)
{
    const std::shared_ptr<BitmapReference>& reference = image.GetBitmapRef();
    if (!reference)
        return;
    BorrowedBitmapLock lock(*reference);
    Bitmap* bitmap = lock.Get();
    if (!bitmap)
        return;
    // One look at the sub-texture serves both the texture and the rectangle.
    SubTexture* subTexture = SubTextureOf(bitmap);
    if (!subTexture || !subTexture->GetTexture())
        return;
    MarkUsed(bitmap);
    const RectI& source = image.GetSourceRect();
    const RectI& page = subTexture->GetPageRect();
    draw(subTexture->GetTexture(),
         RectF { static_cast<float>(source.x + page.x), static_cast<float>(source.y + page.y),
                 static_cast<float>(source.width), static_cast<float>(source.height) });
}

void Canvas::DrawImageAt(const Image& image, float x, float y)
{
    DrawImage(image, White, x, y);
}

void Canvas::DrawImage(const Image& image, Color color, float x, float y)
{
    WithImage(image, [&](const std::shared_ptr<Texture>& texture, const RectF& source) {
        PointF corners[4];
        PointF texels[4];
        const float left = x - image.GetOffsetX();
        const float top = y - image.GetOffsetY();
        RectCorners(corners, left, top, left + image.GetWidth(), top + image.GetHeight());
        RectCorners(texels, source);
        AddQuad(texture, color, corners, texels);
    });
}

void Canvas::DrawImageStretched(const Image& image, float x, float y, float width, float height)
{
    // An image without a full size cannot say how it stretches.
    if (image.GetFullWidth() == 0.0f || image.GetFullHeight() == 0.0f)
        return;
    WithImage(image, [&](const std::shared_ptr<Texture>& texture, const RectF& source) {
        PointF corners[4];
        PointF texels[4];
        const float left = x - Sign(width) * image.GetOffsetX();
        const float top = y - Sign(height) * image.GetOffsetY();
        RectCorners(corners, left, top, left + width / image.GetFullWidth() * image.GetWidth(),
                    top + height / image.GetFullHeight() * image.GetHeight());
        RectCorners(texels, source);
        AddQuad(texture, White, corners, texels);
    });
}

void Canvas::DrawImageStretched(const Image& image, const RectF& rect)
{
    DrawImageStretched(image, rect.x, rect.y, rect.width, rect.height);
}

void Canvas::DrawImageScaled(const Image& image, Color color, float x, float y, float width, float height)
{
    if (image.GetFullWidth() == 0.0f || image.GetFullHeight() == 0.0f)
        return;
    WithImage(image, [&](const std::shared_ptr<Texture>& texture, const RectF& source) {
        PointF corners[4];
        PointF texels[4];
        const float kx = width / image.GetFullWidth();
        const float ky = height / image.GetFullHeight();
        const float left = x - kx * image.GetOffsetX();
        const float top = y - ky * image.GetOffsetY();
        RectCorners(corners, left, top, left + kx * image.GetWidth(), top + ky * image.GetHeight());
        RectCorners(texels, source);
        AddQuad(texture, color, corners, texels);
    });
}

void Canvas::DrawImageScaled(const Image& image, Color color, const RectF& rect)
{
    DrawImageScaled(image, color, rect.x, rect.y, rect.width, rect.height);
}

void Canvas::DrawImageRotated(const Image& image, Color color, float x, float y, const RectF& local, float degrees)
{
    if (image.GetFullWidth() == 0.0f || image.GetFullHeight() == 0.0f)
        return;
    WithImage(image, [&](const std::shared_ptr<Texture>& texture, const RectF& source) {
        PointF corners[4];
        PointF texels[4];
        const float left = local.x - Sign(local.width) * image.GetOffsetX();
        const float top = local.y - Sign(local.height) * image.GetOffsetY();
        RectCorners(corners, left, top, left + local.width / image.GetFullWidth() * image.GetWidth(),
                    top + local.height / image.GetFullHeight() * image.GetHeight());
        RotateCorners(corners, x, y, degrees);
        RectCorners(texels, source);
        AddQuad(texture, color, corners, texels);
    });
}

void Canvas::DrawImageRotatedCentered(const Image& image, Color color, float x, float y, float degrees)
{
    const float fw = image.GetFullWidth();
    const float fh = image.GetFullHeight();
    DrawImageRotated(image, color, x, y, { -fw / 2.0f, -fh / 2.0f, fw, fh }, degrees);
}

// ---- Bitmaps and texture references ----------------------------------------

void Canvas::DrawBitmapAt(Bitmap* bitmap, float x, float y)
{
    DrawBitmapAt(bitmap, White, x, y);
}

void Canvas::DrawBitmapAt(Bitmap* bitmap, Color color, float x, float y)
{
    if (!bitmap)
        return;
    DrawBitmapStretched(bitmap, color, x, y, static_cast<float>(bitmap->GetWidth()),
                        static_cast<float>(bitmap->GetHeight()));
}

void Canvas::DrawBitmapStretched(Bitmap* bitmap, float x, float y, float width, float height)
{
    DrawBitmapStretched(bitmap, White, x, y, width, height);
}

void Canvas::DrawBitmapStretched(Bitmap* bitmap, Color color, float x, float y, float width, float height)
{
    if (!bitmap)
        return;
    DrawTexture(bitmap, color, { x, y, width, height },
                { 0.0f, 0.0f, static_cast<float>(bitmap->GetWidth()), static_cast<float>(bitmap->GetHeight()) });
}

void Canvas::DrawTexture(Bitmap* bitmap, const RectF& destination, const RectF& source)
{
    DrawTexture(bitmap, White, destination, source);
}

void Canvas::DrawTexture(Bitmap* bitmap, Color color, const RectF& destination, const RectF& source)
{
    PointF corners[4];
    PointF texels[4];
    RectCorners(corners, destination);
    RectCorners(texels, source);
    DrawBitmapQuad(bitmap, color, corners, texels);
}

void Canvas::DrawBitmapQuad(Bitmap* bitmap, Color color, const PointF corners[4], const PointF texels[4])
{
    const std::shared_ptr<Texture>* texture = TextureOf(bitmap);
    if (!texture)
        return;
    MarkUsed(bitmap);
    AddQuad(*texture, color, corners, texels);
}

void Canvas::DrawTextureRotated(Bitmap* bitmap, Color color, float x, float y, const RectF& local,
                                const RectF& source, float degrees)
{
    PointF corners[4];
    PointF texels[4];
    RectCorners(corners, local);
    RotateCorners(corners, x, y, degrees);
    RectCorners(texels, source);
    DrawBitmapQuad(bitmap, color, corners, texels);
}

void Canvas::DrawTextureRotated(Bitmap* bitmap, Color color, float x, float y, const RectF& local, float degrees)
{
    if (!bitmap)
        return;
    DrawTextureRotated(bitmap, color, x, y, local,
                       { 0.0f, 0.0f, static_cast<float>(bitmap->GetWidth()), static_cast<float>(bitmap->GetHeight()) },
                       degrees);
}

void Canvas::DrawTextureRotatedCentered(Bitmap* bitmap, Color color, float x, float y, float degrees)
{
    if (!bitmap)
        return;
    const auto width = static_cast<float>(bitmap->GetWidth());
    const auto height = static_cast<float>(bitmap->GetHeight());
    DrawTextureRotated(bitmap, color, x, y, { -width / 2.0f, -height / 2.0f, width, height }, degrees);
}

void Canvas::DrawTextureRef(const std::shared_ptr<Texture>& texture, Color color, const RectF& destination,
                            const RectF& source)
{
    PointF corners[4];
    PointF texels[4];
    RectCorners(corners, destination);
    RectCorners(texels, source);
    AddQuad(texture, color, corners, texels);
}

// ---- Crossfades --------------------------------------------------------------

void Canvas::DrawCrossfade(int32_t mode, const Image& first, const Image& second, Color color,
                           const RectF& destination)
{
    if (!first.GetBitmapRef() || !second.GetBitmapRef())
        return;
    BitmapLock firstLock = first.GetBitmapRef()->Lock();
    BitmapLock secondLock = second.GetBitmapRef()->Lock();
    Bitmap* firstBitmap = firstLock.Get();
    Bitmap* secondBitmap = secondLock.Get();
    if (!firstBitmap || !secondBitmap)
        return;
    DrawCrossfadeQuad(mode, firstBitmap, secondBitmap, color, destination, TextureRectOf(first, firstBitmap),
                      TextureRectOf(second, secondBitmap));
}

void Canvas::DrawCrossfadeAt(int32_t mode, const Image& first, const Image& second, Color color, float x, float y)
{
    DrawCrossfadeAt(mode, first, second, color, x, y, x, y);
}

void Canvas::DrawCrossfadeAt(int32_t mode, const Image& first, const Image& second, Color color, float x1, float y1,
                             float x2, float y2)
{
    if (!first.GetBitmapRef() || !second.GetBitmapRef())
        return;
    BitmapLock firstLock = first.GetBitmapRef()->Lock();
    BitmapLock secondLock = second.GetBitmapRef()->Lock();
    Bitmap* firstBitmap = firstLock.Get();
    Bitmap* secondBitmap = secondLock.Get();
    if (!firstBitmap || !secondBitmap)
        return;
    const RectF rect1 { x1 - first.GetOffsetX(), y1 - first.GetOffsetY(), first.GetWidth(), first.GetHeight() };
    const RectF rect2 { x2 - second.GetOffsetX(), y2 - second.GetOffsetY(), second.GetWidth(), second.GetHeight() };
    DrawCrossfadeRects(mode, firstBitmap, secondBitmap, color, rect1, rect2, TextureRectOf(first, firstBitmap),
                       TextureRectOf(second, secondBitmap));
}

void Canvas::DrawCrossfadeRects(int32_t mode, Bitmap* first, Bitmap* second, Color color, const RectF& rect1,
                                const RectF& rect2, const RectF& source1, const RectF& source2)
{
    if (mode != 0)
        return;
    const float left = std::max(rect1.x, rect2.x);
    const float top = std::max(rect1.y, rect2.y);
    const float right = std::min(rect1.x + rect1.width, rect2.x + rect2.width);
    const float bottom = std::min(rect1.y + rect1.height, rect2.y + rect2.height);
    const bool overlap = right - left >= 0.0f && bottom - top >= 0.0f;
    const RectF inner = overlap ? RectF { left, top, right - left, bottom - top } : RectF {};
    if (overlap) {
        DrawCrossfadeQuad(0, first, second, color, inner, MapSource(inner, rect1, source1),
                          MapSource(inner, rect2, source2));
    }

    const int32_t alpha = color.a;
    auto drawOutside = [&](Bitmap* bitmap, const RectF& rect, const RectF& source, int32_t pieceAlpha) {
        const std::shared_ptr<Texture>* texture = TextureOf(bitmap);
        if (!texture)
            return;
        MarkUsed(bitmap);
        auto piece = [&](const RectF& part) {
            if (part.width <= 0.0f || part.height <= 0.0f)
                return;
            PointF corners[4];
            PointF texels[4];
            RectCorners(corners, part);
            RectCorners(texels, MapSource(part, rect, source));
            AddQuad(*texture, WithAlpha(color, pieceAlpha), corners, texels);
        };
        if (!overlap) {
            piece(rect);
            return;
        }
        // Disjoint pieces: full-height strips left and right of the overlap,
        // then the strips above and below it between them, so no part of the
        // rectangle is blended twice.
        const float rectRight = rect.x + rect.width;
        const float rectBottom = rect.y + rect.height;
        const float innerRight = inner.x + inner.width;
        const float innerBottom = inner.y + inner.height;
        if (rect.x < inner.x)
            piece({ rect.x, rect.y, std::min(rectRight, inner.x) - rect.x, rect.height });
        if (rectRight > innerRight) {
            const float from = std::max(rect.x, innerRight);
            piece({ from, rect.y, rectRight - from, rect.height });
        }
        const float middleLeft = std::max(rect.x, inner.x);
        const float middleWidth = std::min(rectRight, innerRight) - middleLeft;
        if (rect.y < inner.y)
            piece({ middleLeft, rect.y, middleWidth, std::min(rectBottom, inner.y) - rect.y });
        if (rectBottom > innerBottom) {
            const float from = std::max(rect.y, innerBottom);
            piece({ middleLeft, from, middleWidth, rectBottom - from });
        }
    };
    drawOutside(first, rect1, source1, 255 - alpha);
    drawOutside(second, rect2, source2, alpha);
}

void Canvas::DrawCrossfadeQuad(int32_t mode, Bitmap* first, Bitmap* second, Color color, const RectF& destination,
                               const RectF& source1, const RectF& source2)
{
    if (!first && !second)
        return;
    PointF corners[4];
    PointF texels1[4];
    PointF texels2[4];
    RectCorners(corners, destination);
    RectCorners(texels1, source1);
    RectCorners(texels2, source2);
    const std::shared_ptr<Texture>* texture1 = TextureOf(first);
    const std::shared_ptr<Texture>* texture2 = TextureOf(second);
    if (m_state.drawMode != 0) {
        // The overlay techniques sample one texture: the two images are laid
        // over each other instead.
        if (texture1) {
            MarkUsed(first);
            AddQuad(*texture1, WithAlpha(color, 255 - color.a), corners, texels1);
        }
        if (texture2) {
            MarkUsed(second);
            AddQuad(*texture2, color, corners, texels2);
        }
        return;
    }
    if (!texture1 || !texture2)
        return;
    MarkUsed(first);
    MarkUsed(second);
    AddCrossfadeQuad(mode, *texture1, *texture2, color, corners, texels1, texels2);
}

void Canvas::AddCrossfadeQuad(int32_t mode, const std::shared_ptr<Texture>& first,
                              const std::shared_ptr<Texture>& second, Color color, const PointF corners[4],
                              const PointF texels1[4], const PointF texels2[4])
{
    Flush();
    m_crossfadeMode = mode;
    m_crossfadeFactor = static_cast<float>(color.a / 255.0);
    BindTexture(first);
    m_secondTexture = second;
    EnsureMatrices2D();
    SelectBatch(BatchQuads);
    if (!m_clippedAway) {
        static const uint16_t indices[6] { 0, 1, 2, 0, 2, 3 };
        VERTEX_XYZ_C_UV2* vertices = m_crossfades.AddVertices(PrimitiveKind::Triangles, true, indices, 6, 4);
        if (vertices) {
            const Color opaque = WithAlpha(color, 255);
            for (int i = 0; i < 4; ++i) {
                const PointF p = TransformPoint(corners[i].x, corners[i].y);
                vertices[i] = { p.x, p.y, 0.0f, opaque, texels1[i].x, texels1[i].y, texels2[i].x, texels2[i].y };
            }
        }
    }
    // Drawn at once: the second texture lives for this one quad.
    Flush();
}

}
