#include "engine/ui/UIScroll.h"

#include "engine/ui/DefaultKineticScroller.h"

#include <cmath>

namespace Kest {

UIScroll::UIScroll()
{
    SetScroller(std::make_unique<DefaultKineticScroller>());
}

UIScroll::~UIScroll() = default;

void UIScroll::ScrollBy(float delta, bool direct)
{
    if (std::fabs(delta) <= 0.00001f)
        return;
    if (direct)
        m_scrollPosition += delta;
    else if (m_scroller)
        m_scroller->AnimateBy(delta);
}

void UIScroll::SetScroller(std::unique_ptr<IScroller> scroller)
{
    m_scroller = std::move(scroller);
    if (m_scroller)
        m_scroller->SetTarget(this);
}

}
