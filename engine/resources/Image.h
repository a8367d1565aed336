#pragma once

#include "engine/core/Geometry.h"

#include <memory>

namespace Kest {

class Bitmap;
class BitmapReference;
struct AnimationFrame;

// A drawable image value: a rectangle of a bitmap with its frame, the same in
// logical units, and a shared reference to the bitmap. Copying shares the
// reference; an all-zero value without a reference is the empty image.
class Image {
public:
    Image() = default;
    // s = the reference's scale (1 without one); the logical values are the
    // frame offset, source size and full size divided by s.
    Image(std::shared_ptr<BitmapReference> reference, const RectI& source, const RectI& frame);
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;
    Image(Image&& other) noexcept = default;
    // Takes over the source's reference (leaving it empty) and copies its
    // plain data; the reference held before is released last.
    Image& operator=(Image&& other) noexcept;

    // The process-wide empty image, for lookups that find nothing.
    static const Image& Empty();
    // A null bitmap gives the empty image.
    static Image FromBitmap(const Bitmap* bitmap);
    // A rectangle of the bitmap given in logical units (pixels / scale).
    static Image FromBitmapRect(const Bitmap* bitmap, float x, float y, float width, float height);
    // The frame's rectangle of its page; empty while the page is not resolved.
    static Image FromFrame(const AnimationFrame& frame);

    // A rectangle of this image in logical units, clipped to its source; the
    // part outside the source becomes frame offset.
    Image SubImage(float x, float y, float width, float height) const;
    // The source rectangle in texture pixels: moved by the origin of the
    // sub-texture's page rectangle when the bitmap has one.
    RectI GetTextureRect() const;

    // No reference, or the bitmap is gone.
    bool IsEmpty() const;
    const std::shared_ptr<BitmapReference>& GetBitmapRef() const { return m_reference; }
    const RectI& GetSourceRect() const { return m_source; }
    const RectI& GetFrameRect() const { return m_frame; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    float GetFullWidth() const { return m_fullWidth; }
    float GetFullHeight() const { return m_fullHeight; }

    // Every field equal; floats bit for bit, the reference by identity.
    bool operator==(const Image& other) const;

private:
    RectI m_source;
    RectI m_frame;
    float m_offsetX { 0.0f };
    float m_offsetY { 0.0f };
    float m_width { 0.0f };
    float m_height { 0.0f };
    float m_fullWidth { 0.0f };
    float m_fullHeight { 0.0f };
    std::shared_ptr<BitmapReference> m_reference;
};

}
