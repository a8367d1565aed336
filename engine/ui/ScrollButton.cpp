#include "engine/ui/ScrollButton.h"

#include "engine/render/Canvas.h"
#include "engine/resources/SharedInterfaceImages.h"

#include <algorithm>

namespace Kest {

ScrollButton::ScrollButton()
    : ButtonBase(0, nullptr)
{
}

ScrollButton::~ScrollButton() = default;

void ScrollButton::SetImages(const Image& normal, const Image& pressed)
{
    m_normalImage = normal;
    m_pressedImage = pressed;
    SetSize(m_normalImage.GetWidth(), m_normalImage.GetHeight());
}

void ScrollButton::OnAttached()
{
    ButtonBase::OnAttached();
    const Image& slider = SharedInterfaceImages::Get().FindImage(StringT<char>("Images/Interface/SliderBig"));
    // Until the preload has filled the slot, keep what the owner gave.
    if (!slider.IsEmpty())
        SetImages(slider, slider);
}

void ScrollButton::OnDraw(Canvas& canvas)
{
    canvas.PushState();
    const int alpha = static_cast<int>(std::clamp(m_opacity, 0.0f, 1.0f) * 255.0f);
    if (IsLocked())
        canvas.SetDrawMode(canvas.GetDrawMode() | 4);
    canvas.DrawImage(IsPressed() ? m_pressedImage : m_normalImage, Color(255, 255, 255, alpha), 0.0f, 0.0f);
    canvas.PopState();
}

}
