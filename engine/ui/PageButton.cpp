#include "engine/ui/PageButton.h"

#include "engine/ui/Button.h"

namespace Kest {

PageButton::PageButton() = default;

PageButton::~PageButton() = default;

void PageButton::SetChecked(bool checked)
{
    for (const std::unique_ptr<Button>& button : GetButtons()) {
        button->SetChecked(checked);
        button->SetHitTestable(true);
    }
}

}
