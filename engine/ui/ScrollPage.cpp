#include "engine/ui/ScrollPage.h"

#include "engine/ui/ChainScrollBar.h"
#include "engine/ui/PageButton.h"
#include "engine/ui/WidgetManager.h"

#include <cmath>

namespace Kest {

ScrollPage::ScrollPage(bool horizontal, int32_t columns, int32_t rows, float itemWidth, float itemHeight)
    : m_scrollBar(std::make_unique<ChainScrollBar>())
    , m_columns(columns)
    , m_rows(rows)
    , m_itemWidth(itemWidth)
    , m_itemHeight(itemHeight)
{
    SetHorizontal(horizontal);
    // One line of rubber band past either end.
    SetOverscroll(1.0f);
    SetItemSize(static_cast<int32_t>(horizontal ? itemWidth : itemHeight));
    m_scrollBar->SetListener(this);
}

ScrollPage::~ScrollPage()
{
    m_pressedChild.Release();
    m_hoveredChild.Release();
    m_scrollBar.reset();
    m_items.clear();
}

void ScrollPage::AddItem(PageButton* item)
{
    if (!item)
        return;
    item->SetSize(m_itemWidth, m_itemHeight);
    AddChild(item);
    m_items.emplace_back(item);
    const int32_t perLine = CellsPerLine();
    const int32_t count = static_cast<int32_t>(m_items.size());
    SetItemCount(perLine > 0 ? (count + perLine - 1) / perLine : 0);
}

void ScrollPage::ClearItems()
{
    for (std::unique_ptr<PageButton>& item : m_items) {
        if (!item)
            continue;
        item->DetachFromParent();
        item.reset();
    }
    m_items.clear();
    SetItemCount(0);
}

void ScrollPage::LayoutItems()
{
    if (m_items.empty())
        return;
    const bool horizontal = IsHorizontal();
    const float start = std::round(GetPixelOffset());
    float x = horizontal ? start : 0.0f;
    float y = horizontal ? 0.0f : start;
    const float extent = horizontal ? m_itemWidth : m_itemHeight;
    const float view = horizontal ? GetWidth() : GetHeight();
    const int32_t perLine = CellsPerLine();
    int32_t inLine = 0;
    int32_t fullLines = 0;
    for (const std::unique_ptr<PageButton>& item : m_items) {
        if (!item)
            continue;
        if (item->IsExcluded()) {
            if (item->IsVisible())
                item->SetVisible(false);
            continue;
        }
        item->SetPosition(x, std::round(y));
        const float along = horizontal ? item->GetX() : item->GetY();
        const float size = horizontal ? item->GetWidth() : item->GetHeight();
        const bool shown = along >= 5.0f - extent && along + size < extent + view;
        if (item->IsVisible() != shown)
            item->SetVisible(shown);
        ++inLine;
        if (horizontal) {
            y += m_itemHeight;
            if (inLine >= perLine) {
                x += m_itemWidth;
                y = 0.0f;
            }
        } else {
            x += m_itemWidth;
            if (inLine >= perLine) {
                y += m_itemHeight;
                x = 0.0f;
            }
        }
        if (inLine >= perLine) {
            inLine = 0;
            ++fullLines;
        }
    }
    SetItemCount(fullLines + (inLine > 0 ? 1 : 0));
}

void ScrollPage::SetItemsHitTestable(bool hitTestable)
{
    for (const std::unique_ptr<PageButton>& item : m_items) {
        if (!item)
            continue;
        item->SetHitTestable(hitTestable);
        for (ChildIterator child = item->GetChildren().Begin(); !child.IsAtEnd(); child.Next()) {
            child.Get()->SetHitTestable(hitTestable);
            for (ChildIterator grandchild = child.Get()->GetChildren().Begin(); !grandchild.IsAtEnd();
                 grandchild.Next())
                grandchild.Get()->SetHitTestable(hitTestable);
        }
    }
}

void ScrollPage::OnUpdate(float dt)
{
    ComposeOpacity();
    for (const std::unique_ptr<PageButton>& item : m_items)
        if (item)
            item->SetInheritedOpacity(m_effectiveOpacity);
    m_scrollBar->SetOpacity(m_effectiveOpacity);
    m_scrollBar->SetFraction(GetProgress(), !IsScrolling());
}

void ScrollPage::Step(float dt)
{
    TouchScrollController::OnUpdate(dt);
    // Not virtually: a concrete page's OnUpdate usually calls Step.
    ScrollPage::OnUpdate(dt);
    LayoutItems();
}

void ScrollPage::SetRect(float x, float y, float width, float height)
{
    const float pageWidth = GetWidth();
    const float pageHeight = GetHeight();
    SetPosition(x + (width - pageWidth) * 0.5f, y + (height - pageHeight) * 0.5f);
    // The bar may live anywhere in the tree: take the page's right edge into
    // the bar's parent's coordinates.
    PointF corner = LocalToParent(pageWidth, 0.0f);
    if (WidgetContainer* barParent = m_scrollBar->GetParent()) {
        const PointF screen = LocalToScreen(pageWidth, 0.0f);
        corner = barParent->ScreenToLocal(screen.x, screen.y);
    }
    m_scrollBar->SetRect(corner.x, corner.y, 60.0f, pageHeight);
}

Widget* ScrollPage::FindChildAt(const PointF& screen)
{
    if (!m_manager)
        return nullptr;
    SetItemsHitTestable(true);
    SetHitTestable(false);
    Widget* found = m_manager->FindWidgetAt(screen.x, screen.y);
    SetHitTestable(true);
    SetItemsHitTestable(false);
    return found;
}

void ScrollPage::Leave(WidgetLink<Widget>& link)
{
    if (Widget* widget = link.Get()) {
        link.Release();
        widget->OnPointerLeave();
    }
}

void ScrollPage::OnPointerDown(float x, float y, int button)
{
    TouchScrollController::OnPointerDown(x, y, button);
    const PointF screen = LocalToScreen(x, y);
    Widget* found = FindChildAt(screen);
    m_pressedChild.Set(found);
    if (found) {
        const PointF local = found->ScreenToLocal(screen.x, screen.y);
        found->OnPointerDown(local.x, local.y, button);
    }
}

void ScrollPage::OnPointerMove(float x, float y)
{
    TouchScrollController::OnPointerMove(x, y);
    if (IsDragging()) {
        Leave(m_pressedChild);
        Leave(m_hoveredChild);
        return;
    }
    const PointF screen = LocalToScreen(x, y);
    Widget* found = FindChildAt(screen);
    if (found != m_hoveredChild.Get()) {
        Leave(m_hoveredChild);
        m_hoveredChild.Set(found);
        if (found)
            found->OnPointerEnter();
    }
    if (Widget* hovered = m_hoveredChild.Get()) {
        const PointF local = hovered->ScreenToLocal(screen.x, screen.y);
        hovered->OnPointerMove(local.x, local.y);
    }
}

void ScrollPage::OnPointerUp(float x, float y, int button)
{
    TouchScrollController::OnPointerUp(x, y, button);
    if (Widget* pressed = m_pressedChild.Get()) {
        m_pressedChild.Release();
        const PointF screen = LocalToScreen(x, y);
        const PointF local = pressed->ScreenToLocal(screen.x, screen.y);
        pressed->OnPointerUp(local.x, local.y, button);
    }
}

void ScrollPage::OnPointerLeave()
{
    TouchScrollController::OnPointerLeave();
    Leave(m_pressedChild);
    Leave(m_hoveredChild);
}

}
