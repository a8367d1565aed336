#include "engine/ui/UIWidget.h"

#include "engine/core/MetainfoSink.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UIServices.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Kest {

namespace {

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

uint32_t RandomChannel()
{
    const double value = static_cast<double>(Rand()) / 32767.0 * 255.0;
    return static_cast<uint32_t>(std::clamp(static_cast<int>(value), 0, 255));
}

bool IsZeroAngle(float degrees)
{
    return std::fabs(degrees) < FLT_MIN;
}

}

UIWidget::UIWidget()
{
    const uint32_t r = RandomChannel();
    const uint32_t g = RandomChannel();
    const uint32_t b = RandomChannel();
    m_debugColor = 0xFF000000u | r << 16 | g << 8 | b;
    SetHitTestable(true);
    SetBypassInputFilter(true);
    SetReceivesChildPointerEvents(true);
}

UIWidget::~UIWidget()
{
    m_hoverHighlight.reset();
}

void UIWidget::AddChild(Widget* child)
{
    Widget::AddChild(child);
    if (!Kest::IsKindOf<UIWidget>(child))
        return;
    auto* widget = static_cast<UIWidget*>(child);
    widget->m_inheritedAlpha = Clamp01(m_alpha * m_inheritedAlpha);
    widget->PropagateAlpha(widget->m_inheritedAlpha * widget->m_alpha);
    widget->SetAlphaMultiplierSource(m_alphaMultiplierSource);
}

void UIWidget::PropagateAlpha(float alpha)
{
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (!Kest::IsKindOf<UIWidget>(child))
            continue;
        auto* widget = static_cast<UIWidget*>(child);
        widget->m_inheritedAlpha = Clamp01(alpha);
        widget->PropagateAlpha(widget->m_inheritedAlpha * widget->m_alpha);
    }
}

void UIWidget::SetAlphaMultiplierSource(const float* source)
{
    m_alphaMultiplierSource = source;
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (Kest::IsKindOf<UIWidget>(child))
            static_cast<UIWidget*>(child)->SetAlphaMultiplierSource(source);
    }
}

void UIWidget::SetAlpha(float alpha)
{
    m_alpha = Clamp01(alpha);
    PropagateAlpha(m_alpha * m_inheritedAlpha);
}

void UIWidget::SetInheritedAlpha(float alpha)
{
    m_inheritedAlpha = Clamp01(alpha);
    PropagateAlpha(m_inheritedAlpha * m_alpha);
}

float UIWidget::GetEffectiveAlpha() const
{
    const float multiplier = m_alphaMultiplierSource ? *m_alphaMultiplierSource : 1.0f;
    return m_alpha * m_inheritedAlpha * multiplier;
}

void UIWidget::Draw(Canvas& canvas)
{
    if (IsZeroAngle(m_rotation)) {
        Widget::Draw(canvas);
        return;
    }
    const CanvasTransform saved = canvas.GetTransform();
    canvas.Rotate(m_rotation, GetWidth() * 0.5f, GetHeight() * 0.5f);
    Widget::Draw(canvas);
    canvas.RestoreTransform(saved);
}

void UIWidget::OnDraw(Canvas& canvas)
{
    if (!UIServices::Get().widgetDebugDraw)
        return;
    const uint32_t c = m_debugColor;
    canvas.DrawRectOutline(Color(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, c >> 24), RectF { 0.0f, 0.0f, GetWidth(), GetHeight() });
}

PointF UIWidget::RotateAboutCenter(float x, float y, float degrees) const
{
    if (IsZeroAngle(degrees))
        return { x, y };
    const float cx = GetWidth() * 0.5f;
    const float cy = GetHeight() * 0.5f;
    const float radians = degrees * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return { c * (x - cx) - s * (y - cy) + cx, c * (y - cy) + s * (x - cx) + cy };
}

PointF UIWidget::LocalToParent(float x, float y) const
{
    const PointF rotated = RotateAboutCenter(x, y, m_rotation);
    return { rotated.x + GetX(), rotated.y + GetY() };
}

PointF UIWidget::ParentToLocal(float x, float y) const
{
    return RotateAboutCenter(x - GetX(), y - GetY(), -m_rotation);
}

bool UIWidget::HitTestRect(float x, float y) const
{
    return x >= 0.0f && y >= 0.0f && x < GetWidth() && y < GetHeight();
}

bool UIWidget::HitTest(float x, float y)
{
    if (!m_hitMask)
        return HitTestRect(x, y);
    PointF screen { x, y };
    if (WidgetContainer* parent = GetParent())
        screen = parent->LocalToScreen(x + GetX(), y + GetY());
    PointF inMask = screen;
    if (WidgetContainer* maskParent = m_hitMask->GetParent()) {
        const PointF inParent = maskParent->ScreenToLocal(screen.x, screen.y);
        inMask = m_hitMask->ParentToLocal(inParent.x, inParent.y);
    }
    return HitTestRect(x, y) && m_hitMask->HitTest(inMask.x, inMask.y);
}

void UIWidget::OnPointerEnter()
{
    Widget::OnPointerEnter();
    const UIServices& services = UIServices::Get();
    if (!services.hoverHighlight || !IsHighlightOnHover())
        return;
    m_hoverHighlight.reset();
    if (services.hoverHighlightFactory) {
        if (std::unique_ptr<CanvasEffect> effect = services.hoverHighlightFactory())
            m_hoverHighlight = AddCanvasEffect(std::move(effect), 0);
    }
}

void UIWidget::OnPointerLeave()
{
    Widget::OnPointerLeave();
    m_hoverHighlight.reset();
}

void UIWidget::WriteMetainfo(MetainfoSink& sink) const
{
    Widget::WriteMetainfo(sink);
    sink.SetIdentifier(m_name.c_str());
}

uint32_t FadeColor(uint32_t argb, float alpha)
{
    const int a = std::clamp(static_cast<int>(static_cast<float>(argb >> 24) * alpha), 0, 255);
    return (argb & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24;
}

}
