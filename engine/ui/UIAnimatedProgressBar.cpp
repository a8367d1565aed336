#include "engine/ui/UIAnimatedProgressBar.h"

#include "engine/ui/UILayout.h"
#include "engine/ui/UILayoutBasedProgressBar.h"
#include "engine/ui/UIText.h"

namespace Kest {

void UIAnimatedProgressBar::SetValue(float value)
{
    // Written so that a NaN ends at 0 rather than reaching the bar.
    m_value = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    if (UILayout* layout = GetLayout()) {
        if (auto* progress = layout->FindChild<UILayoutBasedProgressBar>("progress"))
            progress->SetProgress(m_value);
    }
}

void UIAnimatedProgressBar::SetDescription(const StringT<char16_t>& text)
{
    if (UILayout* layout = GetLayout()) {
        if (auto* description = layout->FindChild<UIText>("txtDescription"))
            description->SetText(text);
    }
}

}
