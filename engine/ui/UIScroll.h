#pragma once

#include "engine/ui/IScroller.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace Kest {

// The adapter-driven scroll list. For now it holds only its scroll position
// and its touch scroller; items, the adapter and touch forwarding come later.
class UIScroll : public UIWidget {
    KEST_METAINFO(UIScroll, UIWidget)
public:
    // Starts with a default kinetic scroller aimed at this list.
    UIScroll();
    ~UIScroll() override;

    // Called by scrollers. Direct moves the position at once; otherwise the
    // scroller animates the move. Changes too small to see are ignored.
    virtual void ScrollBy(float delta, bool direct);

    float GetScrollPosition() const { return m_scrollPosition; }
    IScroller* GetScroller() const { return m_scroller.get(); }
    // Takes ownership and aims the scroller at this list.
    void SetScroller(std::unique_ptr<IScroller> scroller);

private:
    float m_scrollPosition { 0.0f };
    std::unique_ptr<IScroller> m_scroller;
};

}
