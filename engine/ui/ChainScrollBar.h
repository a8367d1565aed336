#pragma once

#include "engine/ui/Widget.h"

#include <memory>

namespace Kest {

class Bitmap;
class ChainScrollBarListener;
class ScrollButton;

// The classic vertical scroll bar: a tiled track with a draggable thumb. It
// keeps a scroll fraction in 0..1 and tells one listener about presses,
// moves and releases; the owner sets the fraction back whenever its content
// scrolls by itself. The thumb travels from y = -2 to GetTravel().
class ChainScrollBar : public Widget {
    KEST_METAINFO(ChainScrollBar, Widget)
public:
    static constexpr float ThumbX = 2.0f;
    static constexpr float ThumbTop = -2.0f;
    // Centre rectangle of the track texture and the track's width.
    static constexpr float TrackInsets[4] = { 14.0f, 13.0f, 29.0f, 12.0f };
    static constexpr int TrackWidth = 30;
    static constexpr const char* TrackTextureName = "Images/Interface/TiledDialogsParts/ScrollSubstrateTiled";

    ChainScrollBar();
    ~ChainScrollBar() override;

    // Not owned; null is allowed.
    void SetListener(ChainScrollBarListener* listener) { m_listener = listener; }
    ChainScrollBarListener* GetListener() const { return m_listener; }
    float GetFraction() const { return m_fraction; }
    bool IsThumbHeld() const;
    // Moves the thumb to the clamped fraction without telling the listener.
    void SetFraction(float value, bool roundThumb);
    void SetOpacity(float opacity);
    float GetOpacity() const { return m_opacity; }
    ScrollButton* GetThumb() const { return m_thumb.get(); }
    // The lowest thumb y: bar height - thumb height + 6.
    float GetTravel() const;
    // The track texture; the shared one is taken on attachment.
    void SetTrackTexture(Bitmap* texture) { m_trackTexture = texture; }

    void OnUpdate(float dt) override;
    void OnDraw(Canvas& canvas) override;
    void OnAttached() override;
    void OnDetached() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;

private:
    PointF m_pressPoint;
    PointF m_thumbStart;
    std::unique_ptr<ScrollButton> m_thumb;
    float m_fraction { 0.0f };
    ChainScrollBarListener* m_listener { nullptr };
    float m_opacity { 1.0f };
    Bitmap* m_trackTexture { nullptr };
};

}
