#include "engine/ui/UICheckButton.h"

#include "engine/render/Canvas.h"
#include "engine/locale/Localization.h"
#include "engine/resources/TextureAtlas.h"

namespace Kest {

void UICheckButton::Click()
{
    UIButton::Click();
    if (toggleOnClick)
        checked = !checked;
}

void UICheckButton::SetImage(const StringT<char>& name)
{
    UIButton::SetImage(name);
    if (name.Contains(StringViewT<char>("_normal"))) {
        const StringT<char> base = StateImageBase(name);
        m_checkedImage = TextureAtlas::GetImage(base + "_cheked", "HUD", true, true);
        if (m_checkedImage.IsEmpty())
            m_checkedImage = TextureAtlas::GetImage(base + "_checked", "HUD", true, true);
    }
    if (m_checkedImage.IsEmpty() && !GetPressedImage().IsEmpty())
        m_checkedImage = GetPressedImage();
}

void UICheckButton::OnDraw(Canvas& canvas)
{
    if (IsLocked())
        DrawImage(canvas, GetDisabledImage());
    else if (checked)
        DrawImage(canvas, m_checkedImage);
    else
        DrawImage(canvas, GetImage());
    // Always the localized caption, centred, whatever the button's own settings.
    if (!localizationId.IsEmpty())
        DrawCaption(canvas, LocalizeString(localizationId), 15);
    UIWidget::OnDraw(canvas);
}

}
