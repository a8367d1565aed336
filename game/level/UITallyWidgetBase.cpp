#include "game/level/UITallyWidgetBase.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILayout.h"

namespace Kest {

UITallyWidgetBase::UITallyWidgetBase(const StringT<char>& layoutName)
    : UILayoutBasedWidget(layoutName)
{
    UILayout* layout = GetLayout();
    if (!layout)
        return;
    // The button lives inside the layout this widget owns, so the captured
    // pointer can never outlive the tally.
    if (UIButton* button = layout->FindChild<UIButton>("button"))
        button->onClick = [this](UIWidget*) { NotifyClicked(); };
}

UITallyWidgetBase::~UITallyWidgetBase() = default;

void UITallyWidgetBase::NotifyClicked() const
{
    if (m_onClick)
        m_onClick();
}

}
