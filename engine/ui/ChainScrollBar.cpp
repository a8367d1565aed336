#include "engine/ui/ChainScrollBar.h"

#include "engine/render/Canvas.h"
#include "engine/render/NineSliceImages.h"
#include "engine/resources/SharedInterfaceImages.h"
#include "engine/ui/ChainScrollBarListener.h"
#include "engine/ui/ScrollButton.h"
#include "engine/ui/UIServices.h"
#include "engine/ui/UIWidgetImage.h"
#include "engine/ui/WidgetManager.h"

#include <algorithm>
#include <cmath>

namespace Kest {

ChainScrollBar::ChainScrollBar()
    : m_thumb(std::make_unique<ScrollButton>())
{
    // The bar forwards the pointer to the thumb itself.
    m_thumb->SetHitTestable(false);
    m_thumb->SetPosition(ThumbX, ThumbTop);
}

ChainScrollBar::~ChainScrollBar()
{
    if (m_thumb->GetParent() == this)
        RemoveChild(m_thumb.get());
    m_thumb.reset();
}

bool ChainScrollBar::IsThumbHeld() const
{
    return m_thumb->IsPressed();
}

float ChainScrollBar::GetTravel() const
{
    return GetHeight() - m_thumb->GetHeight() + 6.0f;
}

void ChainScrollBar::SetFraction(float value, bool roundThumb)
{
    const float travel = GetTravel();
    m_fraction = std::clamp(value, 0.0f, 1.0f);
    float y = (travel + 2.0f) * m_fraction - 2.0f;
    if (roundThumb)
        y = std::round(y);
    y = std::max(ThumbTop, std::min(y, travel));
    m_thumb->SetPosition(m_thumb->GetX(), y);
}

void ChainScrollBar::SetOpacity(float opacity)
{
    m_opacity = opacity;
    m_thumb->SetOpacity(opacity);
}

void ChainScrollBar::OnAttached()
{
    Widget::OnAttached();
    if (Bitmap* texture = SharedInterfaceImages::Get().FindTexture(StringT<char>(TrackTextureName)))
        m_trackTexture = texture;
    if (m_thumb->GetParent() != this)
        AddChild(m_thumb.get());
}

void ChainScrollBar::OnDetached()
{
    if (m_thumb->GetParent() == this)
        RemoveChild(m_thumb.get());
    Widget::OnDetached();
}

void ChainScrollBar::OnPointerDown(float x, float y, int button)
{
    if (IsLocked())
        return;
    if (m_manager)
        m_manager->SetCapture(this);
    m_pressPoint = { x, y };
    m_thumbStart = { m_thumb->GetX(), m_thumb->GetY() };
    const PointF local = m_thumb->ParentToLocal(x, y);
    if (m_thumb->HitTest(local.x, local.y))
        m_thumb->OnPointerDown(local.x, local.y, button);
    if (m_listener)
        m_listener->OnScrollBarPressed(this);
}

void ChainScrollBar::OnPointerMove(float x, float y)
{
    if (IsLocked())
        return;
    if (m_thumb->IsPressed()) {
        const float travel = GetTravel();
        const float thumbY = std::clamp(y - m_pressPoint.y + m_thumbStart.y, ThumbTop, std::max(ThumbTop, travel));
        m_thumb->SetPosition(m_thumb->GetX(), thumbY);
        m_fraction = (thumbY + 2.0f) / (travel + 2.0f);
    }
    if (m_listener)
        m_listener->OnScrollBarMoved(this);
}

void ChainScrollBar::OnPointerUp(float x, float y, int button)
{
    if (IsLocked())
        return;
    if (m_thumb->IsPressed()) {
        const PointF local = m_thumb->ParentToLocal(x, y);
        m_thumb->OnPointerUp(local.x, local.y, button);
    }
    if (m_manager && m_manager->GetCaptured() == this)
        m_manager->SetCapture(nullptr);
    if (m_listener)
        m_listener->OnScrollBarReleased(this);
}

void ChainScrollBar::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    // The thumb is never hit-testable, so what SetLocked tells the manager
    // on a change is harmless; unchanged it does nothing.
    m_thumb->SetLocked(IsLocked());
}

void ChainScrollBar::OnDraw(Canvas& canvas)
{
    if (GetWidth() < 0.0f)
        return;
    const int alpha = static_cast<int>(std::clamp(m_opacity, 0.0f, 1.0f) * 255.0f);
    const Color color(255, 255, 255, alpha);
    if (m_trackTexture) {
        const uint8_t tile[NineSliceImages::TileFlagCount] = { 1, 1, 1, 1, 1, 1 };
        const NineSliceImages track
            = NineSliceImages::Build(m_trackTexture, TrackWidth, static_cast<int32_t>(GetHeight()),
                                     { TrackInsets[0], TrackInsets[1], TrackInsets[2], TrackInsets[3] }, tile);
        const float x = std::trunc(GetWidth() * 0.5f - 9.0f) - 10.0f;
        DrawNineSliceImages(canvas, m_trackTexture, color, x, 0.0f, track);
    }
    if (UIServices::Get().widgetDebugDraw) {
        canvas.DrawRectOutline(ToColor(0xFF0000FFu), { 0.0f, 0.0f, GetWidth(), GetHeight() });
        canvas.DrawRectOutline(ToColor(0xFF0000FFu), m_thumb->GetRect());
    }
}

}
