#include "engine/resources/Image.h"

#include "engine/resources/Animation.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/SubTexture.h"

#include <algorithm>
#include <cstring>

namespace Kest {

namespace {

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}

Image::Image(std::shared_ptr<BitmapReference> reference, const RectI& source, const RectI& frame)
    : m_source(source)
    , m_frame(frame)
    , m_reference(std::move(reference))
{
    const float scale = m_reference ? m_reference->GetScale() : 1.0f;
    const float inverse = 1.0f / scale;
    m_offsetX = static_cast<float>(frame.x) * inverse;
    m_offsetY = static_cast<float>(frame.y) * inverse;
    m_width = static_cast<float>(source.width) * inverse;
    m_height = static_cast<float>(source.height) * inverse;
    m_fullWidth = static_cast<float>(frame.width) * inverse;
    m_fullHeight = static_cast<float>(frame.height) * inverse;
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this == &other)
        return *this;
    m_source = other.m_source;
    m_frame = other.m_frame;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_width = other.m_width;
    m_height = other.m_height;
    m_fullWidth = other.m_fullWidth;
    m_fullHeight = other.m_fullHeight;
    // The old reference is released only after the new one is in place, so a
    // bitmap shared by both never drops to zero in between.
    std::shared_ptr<BitmapReference> previous = std::move(m_reference);
    m_reference = std::move(other.m_reference);
    previous.reset();
    return *this;
}

const Image& Image::Empty()
{
    static const Image empty;
    return empty;
}

Image Image::FromBitmap(const Bitmap* bitmap)
{
    if (!bitmap)
        return Image();
    const RectI whole { 0, 0, bitmap->GetWidth(), bitmap->GetHeight() };
    return Image(bitmap->GetReference(), whole, whole);
}

Image Image::FromBitmapRect(const Bitmap* bitmap, float x, float y, float width, float height)
{
    if (!bitmap)
        return Image();
    const float scale = bitmap->GetScale();
    const RectI source { static_cast<int32_t>(x * scale), static_cast<int32_t>(y * scale),
                         static_cast<int32_t>(width * scale), static_cast<int32_t>(height * scale) };
    const RectI frame { 0, 0, source.width, source.height };
    return Image(bitmap->GetReference(), source, frame);
}

Image Image::FromFrame(const AnimationFrame& frame)
{
    if (!frame.page)
        return Image();
    return Image(frame.page->GetReference(), frame.rect, frame.sourceRect);
}

Image Image::SubImage(float x, float y, float width, float height) const
{
    const float scale = m_reference ? m_reference->GetScale() : 1.0f;
    const int32_t u = static_cast<int32_t>(static_cast<float>(m_source.x + m_frame.x) + x * scale);
    const int32_t v = static_cast<int32_t>(static_cast<float>(m_source.y + m_frame.y) + y * scale);
    const int32_t w = static_cast<int32_t>(width * scale);
    const int32_t h = static_cast<int32_t>(height * scale);
    int32_t x0 = std::max(m_source.x, u);
    const int32_t x1 = std::min(u + w, m_source.x + m_source.width);
    int32_t y0 = std::max(m_source.y, v);
    const int32_t y1 = std::min(v + h, m_source.y + m_source.height);
    RectI source;
    if (x1 - x0 < 0 || y1 - y0 < 0) {
        x0 = 0;
        y0 = 0;
    } else {
        source = { x0, y0, x1 - x0, y1 - y0 };
    }
    return Image(m_reference, source, RectI { u - x0, v - y0, w, h });
}

RectI Image::GetTextureRect() const
{
    RectI rect = m_source;
    if (!m_reference)
        return rect;
    BitmapLock lock = m_reference->Lock();
    if (Bitmap* bitmap = lock.Get()) {
        if (std::shared_ptr<SubTexture> subTexture = bitmap->GetSubTexture()) {
            rect.x += subTexture->GetPageRect().x;
            rect.y += subTexture->GetPageRect().y;
        }
    }
    return rect;
}

bool Image::IsEmpty() const
{
    return !m_reference || m_reference->IsEmpty();
}

bool Image::operator==(const Image& other) const
{
    return m_source == other.m_source && m_frame == other.m_frame && SameBits(m_offsetX, other.m_offsetX)
        && SameBits(m_offsetY, other.m_offsetY) && SameBits(m_width, other.m_width)
        && SameBits(m_height, other.m_height) && SameBits(m_fullWidth, other.m_fullWidth)
        && SameBits(m_fullHeight, other.m_fullHeight) && m_reference == other.m_reference;
}

}
