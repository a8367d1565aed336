#include "engine/ui/UIWidgetImage.h"

#include "engine/core/MetainfoSink.h"
#include "engine/render/Canvas.h"
#include "engine/render/NineSliceImages.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/BitmapReference.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/ui/ClipRect.h"
#include "engine/ui/SliceDescription.h"
#include "engine/resources/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace Kest {

Color ToColor(uint32_t argb)
{
    return Color(static_cast<int32_t>(argb >> 16 & 0xFF), static_cast<int32_t>(argb >> 8 & 0xFF),
                 static_cast<int32_t>(argb & 0xFF), static_cast<int32_t>(argb >> 24));
}

int32_t ParseScaleMode(const StringT<char>& text)
{
    if (text == "Center" || text == "center")
        return UIWidgetImage::ScaleCenter;
    if (text == "Zoom" || text == "zoom")
        return UIWidgetImage::ScaleZoom;
    return UIWidgetImage::ScaleStretch;
}

int32_t ParseMirrorMode(const StringT<char>& text)
{
    if (text == "fliphorizontal")
        return UIWidgetImage::MirrorHorizontal;
    if (text == "flipvertical")
        return UIWidgetImage::MirrorVertical;
    if (text == "fliphorizontalandvertical")
        return UIWidgetImage::MirrorBoth;
    return UIWidgetImage::MirrorNone;
}

int32_t ParseAutoresize(const StringT<char>& text)
{
    if (text == "horizontal")
        return UIWidgetImage::AutoresizeHorizontal;
    if (text == "vertical")
        return UIWidgetImage::AutoresizeVertical;
    if (text == "horizontalandvertical")
        return UIWidgetImage::AutoresizeHorizontal | UIWidgetImage::AutoresizeVertical;
    return 0;
}

UIWidgetImage::~UIWidgetImage() = default;

StringT<char> UIWidgetImage::GetImageName() const
{
    return m_image.IsEmpty() ? StringT<char> {} : m_imageName;
}

void UIWidgetImage::SetImage(const StringT<char>& path)
{
    if (!m_image.IsEmpty() && m_imageName == path)
        return;
    m_image = TextureAtlas::GetImage(path, "HUD", true, true);
    m_imageName = m_image.IsEmpty() ? StringT<char> {} : path;
    ReloadSliceDescription(path);
    m_layoutDirty = true;
}

void UIWidgetImage::SetImage(const Image& image)
{
    if (image.IsEmpty())
        return;
    m_image = image;
    m_imageName = image.GetBitmapRef() ? image.GetBitmapRef()->GetName() : StringT<char> {};
    m_layoutDirty = true;
}

void UIWidgetImage::ReloadSliceDescription(const StringT<char>& path)
{
    const SliceDescription slice = SliceDescription::Read(path);
    m_sliceInsets = RectI { slice.x, slice.y, slice.width, slice.height };
    m_sliceTiling = slice.tiling;
}

void UIWidgetImage::SetImagePart(float x, float y, float width, float height)
{
    if (x < 0.0f || y < 0.0f || x + width > GetWidth() || y + height > GetHeight()) {
        m_partImage = Image {};
        return;
    }
    const std::shared_ptr<BitmapReference>& reference = m_image.GetBitmapRef();
    if (!reference)
        return;
    BitmapLock lock(reference);
    Bitmap* bitmap = lock.Get();
    if (!bitmap)
        return;
    float fx = 1.0f;
    float fy = 1.0f;
    const float s = bitmap->GetScale();
    const int32_t bw = bitmap->GetWidth();
    const int32_t bh = bitmap->GetHeight();
    if (!m_image.IsEmpty() && m_scaleMode == ScaleStretch && s > 0.0f && bw != 0 && bh > 0) {
        fx = m_imageRect.width / (static_cast<float>(bw) / s);
        fy = m_imageRect.height / (static_cast<float>(bh) / s);
    }
    m_partRect = RectF { x, y, width, height };
    if (fx > 0.0f && fy > 0.0f) {
        m_partImage = Image::FromBitmapRect(bitmap, std::trunc(x / fx), std::trunc(y / fy), std::trunc(width / fx),
                                            std::trunc(height / fy));
    }
}

void UIWidgetImage::SetScaleMode(int32_t mode)
{
    if (m_scaleMode == mode)
        return;
    m_scaleMode = mode;
    m_layoutDirty = true;
}

void UIWidgetImage::SetMirrorMode(int32_t mode)
{
    if (m_mirrorMode == mode)
        return;
    m_mirrorMode = mode;
    m_layoutDirty = true;
}

void UIWidgetImage::SetImageSize(float width, float height)
{
    m_imageRect.width = width;
    m_imageRect.height = height;
    m_layoutDirty = true;
}

void UIWidgetImage::SetSize(float width, float height)
{
    const float oldWidth = GetWidth();
    const float oldHeight = GetHeight();
    Widget::SetSize(width, height);
    if (m_autoresize == 0)
        return;
    if ((oldWidth > 0.1f && oldHeight > 0.1f) || m_imageRect.width * m_imageRect.height <= 0.1f) {
        if (m_autoresize & AutoresizeHorizontal)
            m_imageRect.width += width - oldWidth;
        if (m_autoresize & AutoresizeVertical)
            m_imageRect.height += height - oldHeight;
        m_layoutDirty = true;
    }
}

void UIWidgetImage::UpdateDrawRect()
{
    RectF r = m_imageRect;
    const float nw = m_image.GetWidth();
    const float nh = m_image.GetHeight();
    if (m_scaleMode == ScaleCenter) {
        r = RectF { m_imageRect.x + (m_imageRect.width - nw) * 0.5f, m_imageRect.y + (m_imageRect.height - nh) * 0.5f,
                    nw, nh };
    } else if (m_scaleMode == ScaleZoom && !m_image.IsEmpty() && nh != 0.0f) {
        const float a = nw / nh;
        if (nw >= nh && m_imageRect.width / a <= m_imageRect.height) {
            r = RectF { m_imageRect.x, m_imageRect.y + (m_imageRect.height - m_imageRect.width / a) * 0.5f,
                        m_imageRect.width, m_imageRect.width / a };
        } else {
            r = RectF { m_imageRect.x + (m_imageRect.width - m_imageRect.height * a) * 0.5f, m_imageRect.y,
                        m_imageRect.height * a, m_imageRect.height };
        }
    }
    if (m_mirrorMode & MirrorHorizontal) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (m_mirrorMode & MirrorVertical) {
        r.y += r.height;
        r.height = -r.height;
    }
    m_drawRect = r;
    m_layoutDirty = false;
}

const RectF& UIWidgetImage::GetDrawRect()
{
    if (m_layoutDirty)
        UpdateDrawRect();
    return m_drawRect;
}

uint32_t UIWidgetImage::GetContentColor() const
{
    // The effective alpha enters the alpha byte once, as on every other path.
    return FadeColor(GetBaseColor(), GetEffectiveAlpha());
}

void UIWidgetImage::PaintImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb)
{
    canvas.DrawImageScaled(image, ToColor(argb), rect);
}

void UIWidgetImage::PaintNineSlice(Canvas& canvas, const Image& image, float x, float y, int32_t width,
                                   int32_t height, uint32_t argb)
{
    const std::shared_ptr<BitmapReference>& reference = image.GetBitmapRef();
    if (!reference)
        return;
    BitmapLock lock(reference);
    Bitmap* bitmap = lock.Get();
    if (!bitmap)
        return;
    uint8_t flags[NineSliceImages::TileFlagCount];
    for (int i = 0; i < NineSliceImages::TileFlagCount; ++i)
        flags[i] = static_cast<uint8_t>(m_sliceTiling >> (i + 1) & 1);
    const RectF center { static_cast<float>(m_sliceInsets.x), static_cast<float>(m_sliceInsets.y),
                         static_cast<float>(m_sliceInsets.width), static_cast<float>(m_sliceInsets.height) };
    const NineSliceImages frame = NineSliceImages::Build(bitmap, width, height, center, flags);
    DrawNineSliceImages(canvas, bitmap, ToColor(argb), x, y, frame);
}

void UIWidgetImage::DrawImage(Canvas& canvas, const Image& image)
{
    if (image.IsEmpty())
        return;
    const uint32_t color = GetContentColor();
    if (m_sliceInsets.width == 0) {
        PaintImage(canvas, image, GetDrawRect(), color);
        return;
    }
    PaintNineSlice(canvas, image, std::trunc(m_imageRect.x), std::trunc(m_imageRect.y),
                   static_cast<int32_t>(m_imageRect.width), static_cast<int32_t>(m_imageRect.height), color);
}

void UIWidgetImage::DrawImageInRect(Canvas& canvas, const Image& image, const RectF& rect)
{
    if (!image.IsEmpty())
        PaintImage(canvas, image, rect, GetContentColor());
}

void UIWidgetImage::ApplyContentTransforms(Canvas& canvas)
{
    if (m_imageRotation != 0.0f)
        canvas.Rotate(m_imageRotation, GetWidth() * 0.5f, GetHeight() * 0.5f);
    const PointF scale = GetScale();
    if (scale.x != 1.0f || scale.y != 1.0f)
        canvas.Transform(scale.x, scale.y, GetWidth() * 0.5f, GetHeight() * 0.5f);
    const PointF offset = GetOffset();
    if (offset.x != 0.0f || offset.y != 0.0f)
        canvas.Translate(offset.x, offset.y);
}

void UIWidgetImage::DrawContent(Canvas& canvas, const Image* override)
{
    const bool push = m_clipRect || GetBlendMode() != BlendNormal || m_drawMode != 0 || m_highlighted;
    if (push)
        canvas.PushState();
    const CanvasTransform saved = canvas.GetTransform();
    bool draw = true;
    if (m_clipRect) {
        const RectF clip = ClipOfLocalRect(canvas, RectF { static_cast<float>(m_clipRect->x), static_cast<float>(m_clipRect->y),
                                                           static_cast<float>(m_clipRect->width),
                                                           static_cast<float>(m_clipRect->height) });
        if (clip.width == 0.0f || clip.height == 0.0f)
            draw = false;
        else
            canvas.SetClipRect(clip);
    }
    if (draw) {
        if (m_highlighted) {
            canvas.SetDrawMode(canvas.GetDrawMode() | 4);
        } else if (m_drawMode != 0) {
            canvas.SetDrawMode(m_drawMode);
            canvas.SetModeColor(ToColor(m_modeColor));
        }
        if (GetBlendMode() != BlendNormal)
            canvas.SetBlendMode(GetBlendMode());
        ApplyContentTransforms(canvas);
        if (override)
            DrawImage(canvas, *override);
        else if (m_partImage.IsEmpty())
            DrawImage(canvas, m_image);
        else
            PaintImage(canvas, m_partImage, m_partRect, GetContentColor());
        UIWidget::OnDraw(canvas);
    }
    if (push)
        canvas.PopState();
    canvas.RestoreTransform(saved);
}

void UIWidgetImage::OnDraw(Canvas& canvas)
{
    DrawContent(canvas, nullptr);
}

void UIWidgetImage::CollectResources(ResourceCollector& set)
{
    set.Add(m_image);
    UIWidget::CollectResources(set);
}

void UIWidgetImage::WriteMetainfo(MetainfoSink& sink) const
{
    UIWidget::WriteMetainfo(sink);
    if (!m_image.IsEmpty())
        sink.WriteString("image", m_imageName.c_str());
}

}
