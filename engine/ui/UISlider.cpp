#include "engine/ui/UISlider.h"

#include "engine/json/JsonArrayCollection.h"
#include "engine/json/JsonObjectCollection.h"
#include "engine/render/Canvas.h"
#include "engine/resources/ResourceCollector.h"
#include "engine/ui/CustomProperties.h"
#include "engine/resources/TextureAtlas.h"

namespace Kest {

UISlider::UISlider(bool horizontal) : m_horizontal(horizontal) {}

void UISlider::SetThumbImage(const StringT<char>& name)
{
    if (name == m_thumbImageName)
        return;
    m_thumbImageName = name;
    int32_t last = -1;
    for (int32_t i = 0; i < name.Size(); ++i) {
        if (name[i] == '_')
            last = i;
    }
    const StringT<char> base = last > 0 ? name.Left(last) : StringT<char> {};
    m_thumbPressedImageName = base + "_pressed";
    m_thumbImage = TextureAtlas::GetImage(name, "INGAME", true, true);
    m_thumbPressedImage = TextureAtlas::GetImage(m_thumbPressedImageName, "INGAME", true, true);
}

void UISlider::SetThumbRect(float x, float y, float width, float height)
{
    m_thumbRect = RectF { x, y, width, height };
    m_minPos = m_horizontal ? x : y;
}

void UISlider::SetSize(float width, float height)
{
    UIWidgetImage::SetSize(width, height);
    m_maxPos = m_horizontal ? width - m_minPos - m_thumbRect.width : height - m_minPos - m_thumbRect.height;
}

float UISlider::Clamp(float value) const
{
    if (value < m_minPos)
        return m_minPos;
    return value < m_maxPos ? value : m_maxPos;
}

void UISlider::SetValue(float value, bool notify)
{
    ValueRef() = Clamp(value);
    if (notify && onValueChanged)
        onValueChanged(this);
}

void UISlider::MoveBy(float delta)
{
    SetValue(ValueRef() + delta, true);
}

float UISlider::PositionFromPointer(float x, float y)
{
    return Clamp(m_horizontal ? x - m_thumbRect.width / 2.0f : y - m_thumbRect.height / 2.0f);
}

float UISlider::GetRelativeValue() const
{
    if (m_maxPos == m_minPos)
        return 0.0f;
    return (GetValue() - m_minPos) / (m_maxPos - m_minPos);
}

void UISlider::SetRelativeValue(float relative, bool notify)
{
    if (relative < 0.0f || relative > 1.0f)
        return;
    SetValue(m_minPos + (m_maxPos - m_minPos) * relative, notify);
}

void UISlider::OnPointerDown(float x, float y, int button)
{
    UIWidgetImage::OnPointerDown(x, y, button);
    if (button != 1 || !m_enabled)
        return;
    SetValue(PositionFromPointer(x, y), true);
    Capture();
    m_lastPointer = { x, y };
    m_dragging = true;
}

void UISlider::OnPointerMove(float x, float y)
{
    if (!m_dragging || !m_enabled)
        return;
    const float d = m_horizontal ? x - m_thumbRect.width / 2.0f : y - m_thumbRect.height / 2.0f;
    if (m_minPos <= d && d <= m_maxPos) {
        // Entering the range puts the thumb under the pointer; the step since
        // the previous event is already part of that position.
        if (!m_tracking) {
            SetValue(PositionFromPointer(x, y), true);
            m_tracking = true;
        } else {
            MoveBy(m_horizontal ? x - m_lastPointer.x : y - m_lastPointer.y);
        }
    } else {
        SetValue(d > m_maxPos ? m_maxPos : m_minPos, true);
        m_tracking = false;
    }
    m_lastPointer = { x, y };
}

void UISlider::OnPointerUp(float x, float y, int button)
{
    if (button != 1 || !m_enabled)
        return;
    ReleaseCapture();
    m_dragging = false;
    m_tracking = false;
}

bool UISlider::HitTest(float x, float y)
{
    const float e = static_cast<float>(m_hitRectExpansion);
    return -e <= x && x < GetWidth() + e && -e <= y && y < GetHeight() + e;
}

void UISlider::OnDraw(Canvas& canvas)
{
    UIWidgetImage::OnDraw(canvas);
    if (!m_enabled) {
        canvas.PushState();
        canvas.SetDrawMode(4);
    }
    const Image& thumb = m_dragging && !m_thumbPressedImage.IsEmpty() ? m_thumbPressedImage : m_thumbImage;
    DrawImageInRect(canvas, thumb, m_thumbRect);
    if (!m_enabled)
        canvas.PopState();
}

void UISlider::CollectResources(ResourceCollector& set)
{
    set.Add(m_thumbImage);
    set.Add(m_thumbPressedImage);
    UIWidgetImage::CollectResources(set);
}

void UISlider::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "hitRectExpansion")
            m_hitRectExpansion = PropertyInt(value);
    });
}

}
