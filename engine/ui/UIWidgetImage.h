#pragma once

#include "engine/core/Color.h"
#include "engine/resources/Image.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace Kest {

// The layout widget that shows one image: placed in an image rectangle,
// stretched, centred or zoomed into it, optionally mirrored, rotated and
// clipped, drawn as a nine-slice frame when the image has a slice
// description, tinted with the base colour and faded with the effective alpha.
class UIWidgetImage : public UIWidget {
    KEST_METAINFO(UIWidgetImage, UIWidget)
public:
    enum ScaleMode : int32_t { ScaleStretch = 0, ScaleCenter = 1, ScaleZoom = 2 };
    enum MirrorMode : int32_t { MirrorNone = 0, MirrorHorizontal = 1, MirrorVertical = 2, MirrorBoth = 3 };
    enum Autoresize : int32_t { AutoresizeHorizontal = 1, AutoresizeVertical = 2 };

    UIWidgetImage() = default;
    ~UIWidgetImage() override;

    void OnDraw(Canvas& canvas) override;
    // With autoresize the image rectangle keeps its margins to the edges.
    void SetSize(float width, float height) override;
    void CollectResources(ResourceCollector& set) override;
    void WriteMetainfo(MetainfoSink& sink) const override;

    virtual const Image& GetImage() const { return m_image; }
    virtual StringT<char> GetImageName() const;
    // The image of that path in the "HUD" group and its slice description;
    // the path already shown is not loaded again.
    virtual void SetImage(const StringT<char>& path);
    // An empty image changes nothing; the slice description stays.
    virtual void SetImage(const Image& image);
    // Shows only this part of the widget (widget coordinates); a rectangle
    // outside the widget shows the whole image again.
    virtual void SetImagePart(float x, float y, float width, float height);
    virtual void SetScaleMode(int32_t mode);

    void SetMirrorMode(int32_t mode);
    int32_t GetMirrorMode() const { return m_mirrorMode; }
    int32_t GetScaleMode() const { return m_scaleMode; }
    void SetImageRect(const RectF& rect)
    {
        m_imageRect = rect;
        m_layoutDirty = true;
    }
    const RectF& GetImageRect() const { return m_imageRect; }
    void SetImageSize(float width, float height);
    PointF GetImageSize() const { return { m_imageRect.width, m_imageRect.height }; }
    void SetImageRotation(float degrees) { m_imageRotation = degrees; }
    float GetImageRotation() const { return m_imageRotation; }
    void SetAutoresize(int32_t flags) { m_autoresize = flags; }
    int32_t GetAutoresize() const { return m_autoresize; }
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    void SetDrawMode(int32_t mode) { m_drawMode = mode; }
    void SetModeColor(uint32_t color) { m_modeColor = color; }
    // Ownership passes; null removes clipping.
    void SetClipRect(std::unique_ptr<RectI> rect) { m_clipRect = std::move(rect); }
    void ReloadSliceDescription(const StringT<char>& path);
    const RectI& GetSliceInsets() const { return m_sliceInsets; }
    int32_t GetSliceTiling() const { return m_sliceTiling; }
    const Image& GetPartImage() const { return m_partImage; }
    // Recomputes the draw rectangle when it is stale.
    const RectF& GetDrawRect();

    // Draws an image into the draw rectangle (or the nine-slice frame into the
    // image rectangle) with the base colour faded by the effective alpha.
    void DrawImage(Canvas& canvas, const Image& image);
    // A plain stretched draw into the rectangle, same colour.
    void DrawImageInRect(Canvas& canvas, const Image& image, const RectF& rect);
    // The base colour with its alpha byte scaled by the effective alpha.
    uint32_t GetContentColor() const;

protected:
    // Every image this widget family draws goes through here.
    virtual void PaintImage(Canvas& canvas, const Image& image, const RectF& rect, uint32_t argb);
    // The nine-slice frame at (x, y) with the given target size.
    virtual void PaintNineSlice(Canvas& canvas, const Image& image, float x, float y, int32_t width, int32_t height,
                                uint32_t argb);
    // The image, the rectangle decisions, clip, modes and transforms, then the debug frame.
    void DrawContent(Canvas& canvas, const Image* override);
    void ApplyContentTransforms(Canvas& canvas);

private:
    void UpdateDrawRect();

    RectF m_imageRect;
    std::unique_ptr<RectI> m_clipRect;
    Image m_image;
    StringT<char> m_imageName;
    RectI m_sliceInsets;
    int32_t m_sliceTiling { 0 };
    Image m_partImage;
    RectF m_partRect;
    int32_t m_autoresize { 0 };
    int32_t m_mirrorMode { MirrorNone };
    int32_t m_scaleMode { ScaleStretch };
    float m_imageRotation { 0.0f };
    bool m_layoutDirty { true };
    RectF m_drawRect;
    bool m_highlighted { false };
    int32_t m_drawMode { 0 };
    uint32_t m_modeColor { 0xFFFFFFFFu };
};

// "Stretch"/"stretch" 0, "Center"/"center" 1, "Zoom"/"zoom" 2, else 0.
int32_t ParseScaleMode(const StringT<char>& text);
// "fliphorizontal" 1, "flipvertical" 2, "fliphorizontalandvertical" 3, else 0.
int32_t ParseMirrorMode(const StringT<char>& text);
// "horizontal" 1, "vertical" 2, "horizontalandvertical" 3, else 0.
int32_t ParseAutoresize(const StringT<char>& text);

Color ToColor(uint32_t argb);

}
