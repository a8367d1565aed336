#pragma once

#include "engine/ui/InterfaceElement.h"
#include "engine/ui/TouchScrollController.h"
#include "engine/ui/WidgetLink.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kest {

class ChainScrollBar;
class PageButton;

// A touch-scrolled page of equal cells laid out in a grid: rows of `columns`
// cells scrolling vertically, or columns of `rows` cells scrolling
// horizontally; the scroll items are those lines. It keeps a chain scroll
// bar in step (placing it is the owner's choice) and hands the pointer to
// the widget under it while telling a tap from a drag: a cell sees press and
// release only when the pointer did not become a drag.
//
// Cells are not hit-testable between presses: the manager routes the pointer
// to the page, which finds the cell itself.
class ScrollPage : public InterfaceElement, public TouchScrollController {
    KEST_METAINFO(ScrollPage, TouchScrollController)
public:
    // Rows of the grid: `columns` cells each when vertical, `rows` when horizontal.
    ScrollPage(bool horizontal, int32_t columns, int32_t rows, float itemWidth, float itemHeight);
    ~ScrollPage() override;

    // The page owns the cell from here on; null is ignored.
    virtual void AddItem(PageButton* item);
    virtual void ClearItems();
    // Places the cells from the scroll offset and hides those out of view.
    virtual void LayoutItems();
    // The cells, their children and grandchildren.
    virtual void SetItemsHitTestable(bool hitTestable);

    // Opacity down to the cells and the bar, the bar's fraction from the
    // progress. Not the touch physics: see Step.
    void OnUpdate(float dt) override;
    using TouchScrollController::SetRect;
    // Keeps the page's size and centres it in the rectangle; the bar goes
    // to the page's right edge.
    void SetRect(float x, float y, float width, float height) override;
    void OnPointerLeave() override;
    void OnPointerMove(float x, float y) override;
    void OnPointerDown(float x, float y, int button) override;
    void OnPointerUp(float x, float y, int button) override;

    ChainScrollBar* GetScrollBar() const { return m_scrollBar.get(); }
    int32_t GetItemCountInGrid() const { return static_cast<int32_t>(m_items.size()); }
    PageButton* GetItem(int32_t i) const { return m_items[static_cast<size_t>(i)].get(); }
    Widget* GetPressedChild() const { return m_pressedChild.Get(); }
    Widget* GetHoveredChild() const { return m_hoveredChild.Get(); }
    int32_t GetColumns() const { return m_columns; }
    int32_t GetRows() const { return m_rows; }

    // A whole frame of a concrete page: the touch physics, then this page's
    // step, then the layout.
    void Step(float dt);

private:
    int32_t CellsPerLine() const { return IsHorizontal() ? m_rows : m_columns; }
    // The widget under a screen point among the cells (null when detached).
    Widget* FindChildAt(const PointF& screen);
    // Hover off, leave, forget.
    static void Leave(WidgetLink<Widget>& link);

    std::unique_ptr<ChainScrollBar> m_scrollBar;
    std::vector<std::unique_ptr<PageButton>> m_items;
    WidgetLink<Widget> m_pressedChild;
    WidgetLink<Widget> m_hoveredChild;
    int32_t m_columns { 1 };
    int32_t m_rows { 1 };
    float m_itemWidth { 0.0f };
    float m_itemHeight { 0.0f };
};

}
