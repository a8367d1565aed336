#pragma once

#include "engine/ui/InterfaceWidget.h"

namespace Kest {

// One cell of a scroll page: an interface widget whose buttons share one
// checked state. An excluded cell is left out of its page's grid.
class PageButton : public InterfaceWidget {
    KEST_METAINFO(PageButton, InterfaceWidget)
public:
    PageButton();
    ~PageButton() override;

    // Checks or unchecks every button and keeps them hit-testable, so a
    // checked cell can still be tapped.
    virtual void SetChecked(bool checked);
    virtual void SetExcluded(bool excluded) { m_excluded = excluded; }
    bool IsExcluded() const { return m_excluded; }

private:
    bool m_excluded { false };
};

}
