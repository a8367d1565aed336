#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/core/Geometry.h"
#include "engine/ui/WidgetListener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Kest {

class UITouchScrollController;
class Widget;

// Pages a flat list of items of different heights for a touch scroll strip:
// the items are stacked top to bottom into pages of one fixed size, a new page
// starting whenever the next item would not fit, and the pages become the
// strip's items. Every change of the list rebuilds all pages. The helper
// never owns the items; it makes and retires the pages.
class GridScrollHelper : public WidgetListener {
public:
    // The strip may be null; the helper then only keeps its list.
    GridScrollHelper(UITouchScrollController* controller, const PointF& pageSize);
    // Clears the strip's pages; the items survive.
    ~GridScrollHelper() override;
    GridScrollHelper(const GridScrollHelper&) = delete;
    GridScrollHelper& operator=(const GridScrollHelper&) = delete;

    // No duplicate check: an item added twice appears twice.
    void AddItem(Widget* item);
    // Removes every occurrence.
    void RemoveItem(Widget* item);
    void SetItems(const std::vector<Widget*>& items);
    // Takes the pages out of the strip and retires them; items are kept.
    void Clear();
    // Scrolls the strip, animated, to the item's page; completed replaces the
    // strip's one-shot completion. An item without a page changes nothing.
    void ScrollToItem(Widget* item, std::function<void()> completed);

    // Only the strip is watched: when it dies, everything is forgotten.
    void OnWidgetDestroyed(Widget* widget) override;

    UITouchScrollController* GetController() const { return m_controller; }
    const PointF& GetPageSize() const { return m_pageSize; }
    const std::vector<Widget*>& GetItems() const { return m_items; }
    const std::vector<Widget*>& GetPages() const { return m_pages; }
    // The page that holds the item, or null.
    Widget* FindPage(Widget* item) const;

private:
    // FNV-1a over the bytes of the pointer.
    struct PointerHash {
        size_t operator()(const Widget* pointer) const;
    };

    void Rebuild();

    UITouchScrollController* m_controller { nullptr };
    TokenPtr<WidgetListener> m_controllerToken;
    PointF m_pageSize;
    std::vector<Widget*> m_items;
    std::vector<Widget*> m_pages;
    std::unordered_map<Widget*, Widget*, PointerHash> m_itemPages;
};

}
