#include "engine/ui/GridScrollHelper.h"

#include "engine/ui/UITouchScrollController.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <algorithm>
#include <cstring>

namespace Kest {

size_t GridScrollHelper::PointerHash::operator()(const Widget* pointer) const
{
    unsigned char bytes[sizeof(pointer)];
    std::memcpy(bytes, &pointer, sizeof(pointer));
    uint32_t hash = 2166136261u;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

GridScrollHelper::GridScrollHelper(UITouchScrollController* controller, const PointF& pageSize)
    : m_controller(controller)
    , m_pageSize(pageSize)
{
    if (m_controller)
        m_controllerToken = m_controller->AddListener(this);
}

GridScrollHelper::~GridScrollHelper()
{
    Clear();
    m_controllerToken.reset();
}

void GridScrollHelper::AddItem(Widget* item)
{
    m_items.push_back(item);
    Rebuild();
}

void GridScrollHelper::RemoveItem(Widget* item)
{
    m_items.erase(std::remove(m_items.begin(), m_items.end(), item), m_items.end());
    Rebuild();
}

void GridScrollHelper::SetItems(const std::vector<Widget*>& items)
{
    m_items = items;
    Rebuild();
}

void GridScrollHelper::Clear()
{
    if (!m_controller)
        return;
    m_controller->Clear();
    for (Widget* page : m_pages) {
        // The items outlive their pages: they are only released.
        page->RemoveAllChildren(false, false);
        WidgetDeletionManager::ScheduleDelete(page);
    }
    m_pages.clear();
    m_itemPages.clear();
}

void GridScrollHelper::Rebuild()
{
    Clear();
    if (!m_controller)
        return;
    UIWidget* page = nullptr;
    float used = 0.0f;
    for (Widget* item : m_items) {
        if (!item)
            continue;
        // An item taller than a page still starts one of its own and overflows it.
        if (!page || m_pageSize.y < used + item->GetHeight()) {
            page = new UIWidget();
            page->SetSize(m_pageSize.x, m_pageSize.y);
            m_controller->AddItem(page);
            m_pages.push_back(page);
            used = 0.0f;
        }
        // An item listed twice moves to its later place.
        if (WidgetContainer* parent = item->GetParent())
            parent->RemoveChild(item);
        page->AddChild(item);
        item->SetPosition(0.0f, used);
        used += item->GetHeight();
        m_itemPages[item] = page;
    }
}

Widget* GridScrollHelper::FindPage(Widget* item) const
{
    auto found = m_itemPages.find(item);
    return found == m_itemPages.end() ? nullptr : found->second;
}

void GridScrollHelper::ScrollToItem(Widget* item, std::function<void()> completed)
{
    if (!m_controller)
        return;
    Widget* page = FindPage(item);
    if (!page)
        return;
    m_controller->onScrollCompleted = std::move(completed);
    m_controller->ScrollToItem(m_controller->IndexOf(page), false);
}

void GridScrollHelper::OnWidgetDestroyed(Widget* widget)
{
    if (widget != m_controller)
        return;
    m_items.clear();
    m_pages.clear();
    m_itemPages.clear();
    m_controller = nullptr;
    m_controllerToken.reset();
}

}
