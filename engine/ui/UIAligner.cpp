#include "engine/ui/UIAligner.h"

#include "engine/ui/WidgetDeletionManager.h"

#include <algorithm>
#include <vector>

namespace Kest {

UIAligner::~UIAligner()
{
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next())
        WidgetDeletionManager::ScheduleDelete(it.Get());
}

bool UIAligner::HasChild(const Widget* child) const
{
    for (ChildIterator it = const_cast<UIAligner*>(this)->GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        if (it.Get() == child)
            return true;
    }
    return false;
}

void UIAligner::AddChild(Widget* child)
{
    if (!child || HasChild(child))
        return;
    UIPanel::AddChild(child);
    m_dirty = true;
}

void UIAligner::AddChild(Widget* child, const WidgetAlignment& alignment)
{
    if (!child || HasChild(child))
        return;
    UIPanel::AddChild(child, alignment);
    m_dirty = true;
}

void UIAligner::RemoveChild(Widget* child)
{
    if (!child || !HasChild(child))
        return;
    UIPanel::RemoveChild(child);
    m_dirty = true;
}

void UIAligner::RemoveAllChildren(bool deleteChildren, bool recursive)
{
    UIPanel::RemoveAllChildren(deleteChildren, recursive);
    m_dirty = true;
}

void UIAligner::BringToFront(Widget* child)
{
    UIPanel::BringToFront(child);
    m_dirty = true;
}

void UIAligner::SendToBack(Widget* child)
{
    UIPanel::SendToBack(child);
    m_dirty = true;
}

void UIAligner::InsertBelow(Widget* child, Widget* reference)
{
    UIPanel::InsertBelow(child, reference);
    m_dirty = true;
}

void UIAligner::InsertAbove(Widget* child, Widget* reference)
{
    UIPanel::InsertAbove(child, reference);
    m_dirty = true;
}

void UIAligner::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    Arrange();
}

void UIAligner::SetSize(float width, float height)
{
    UIPanel::SetSize(width, height);
    m_dirty = true;
}

void UIAligner::OnAttached()
{
    UIPanel::OnAttached();
    m_dirty = true;
}

void UIAligner::OnWidgetDestroyed(Widget* widget)
{
    UIPanel::OnWidgetDestroyed(widget);
    m_dirty = true;
}

void UIAligner::RealignNow()
{
    m_dirty = true;
    Arrange();
}

void UIAligner::Arrange()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    m_contentWidth = 0.0f;
    m_contentHeight = 0.0f;
    struct Row {
        float width { 0.0f };
        float height { 0.0f };
        std::vector<Widget*> children;
    };
    std::vector<Row> rows;
    const float W = GetWidth();
    const float H = GetHeight();
    float x = -m_spacingX;
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (m_ignoreInvisible && !child->IsVisible())
            continue;
        const float w = child->GetWidth();
        const float h = child->GetHeight();
        if (rows.empty() || (x + m_spacingX + w > W && !m_inRow)) {
            rows.push_back(Row { 0.0f, h, {} });
            x = -m_spacingX;
        }
        Row& row = rows.back();
        row.children.push_back(child);
        row.height = std::max(row.height, h);
        row.width = x + m_spacingX + w;
        child->SetPosition(x + m_spacingX, 0.0f);
        x = x + m_spacingX + w;
    }
    if (rows.empty())
        return;
    float sum = 0.0f;
    for (const Row& row : rows)
        sum += m_spacingY + row.height;
    float e = 0.0f;
    if (m_contentVerticalAlignment == AlignBottom)
        e = H - (sum - m_spacingY);
    else if (m_contentVerticalAlignment == AlignCenterV)
        e = (H - (sum - m_spacingY)) * 0.5f;
    m_contentHeight = static_cast<float>(rows.size() - 1) * m_spacingY;
    for (const Row& row : rows) {
        float g = 0.0f;
        if (m_contentHorizontalAlignment == AlignRight)
            g = W - row.width;
        else if (m_contentHorizontalAlignment == AlignCenterH)
            g = (W - row.width) * 0.5f;
        m_contentWidth = std::max(m_contentWidth, row.width);
        m_contentHeight += row.height;
        for (Widget* child : row.children)
            child->SetPosition(child->GetX() + g, child->GetY() + e);
        e = e + row.height + m_spacingY;
    }
}

void UIAligner::ApplySettings(Settings settings)
{
    m_ignoreInvisible = settings.ignoreInvisible;
    m_inRow = settings.inRow;
    m_spacingX = settings.spacingX;
    m_spacingY = settings.spacingY;
    m_contentHorizontalAlignment = settings.contentHorizontalAlignment;
    m_contentVerticalAlignment = settings.contentVerticalAlignment;
    m_defaultSlotLayout = std::move(settings.defaultSlotLayout);
    m_dirty = true;
}

UIAligner::Settings UIAligner::GetSettings() const
{
    return Settings { m_ignoreInvisible, m_inRow, m_spacingX, m_spacingY, m_contentHorizontalAlignment,
                      m_contentVerticalAlignment, m_defaultSlotLayout };
}

void UIAligner::SetContentAlignment(int32_t horizontal, int32_t vertical)
{
    m_contentHorizontalAlignment = horizontal;
    m_contentVerticalAlignment = vertical;
    m_dirty = true;
}

void UIAligner::SetInRow(bool inRow)
{
    if (m_inRow == inRow)
        return;
    m_inRow = inRow;
    m_dirty = true;
}

void UIAligner::GetDefaultSlotLayout(StringT<char>& out) const
{
    if (!m_defaultSlotLayout.IsEmpty())
        out = m_defaultSlotLayout;
}

void UIAligner::DeleteAllChildren()
{
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next())
        WidgetDeletionManager::ScheduleDelete(it.Get());
}

}
