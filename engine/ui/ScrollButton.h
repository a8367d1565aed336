#pragma once

#include "engine/resources/Image.h"
#include "engine/ui/ButtonBase.h"

namespace Kest {

// The thumb of a chain scroll bar: a button without id or listener that the
// bar drives directly (the manager never routes pointer events to it).
class ScrollButton : public ButtonBase {
    KEST_METAINFO(ScrollButton, ButtonBase)
public:
    ScrollButton();
    ~ScrollButton() override;

    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }
    // Sizes the thumb to the normal image.
    void SetImages(const Image& normal, const Image& pressed);
    const Image& GetNormalImage() const { return m_normalImage; }
    const Image& GetPressedImage() const { return m_pressedImage; }

    void OnDraw(Canvas& canvas) override;
    // Takes the shared slider image for both states.
    void OnAttached() override;

private:
    float m_opacity { 1.0f };
    Image m_normalImage;
    Image m_pressedImage;
};

}
