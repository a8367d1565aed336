#pragma once

#include "engine/ui/UIPanel.h"

#include <memory>
#include <vector>

namespace Kest {

// A panel that lays its widgets out one after another in a row (or a column),
// each after the previous one's extent plus the spacing; every UIWidget child
// it takes in becomes one item, in the order it arrived.
class UIWidgetsContainer : public UIPanel {
    KEST_METAINFO(UIWidgetsContainer, UIPanel)
public:
    UIWidgetsContainer();
    ~UIWidgetsContainer() override;

    void AddChild(Widget* child) override;
    void AddChild(Widget* child, const WidgetAlignment& alignment) override;
    // Taking an item's widget out of the tree (deferred deletion does) ends its item.
    void RemoveChild(Widget* child) override;
    void OnWidgetDestroyed(Widget* widget) override;
    // "spacing" (pixels), "vertical" (bool), "relayoutOnRemove" (bool).
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    // Appends the widget as the last item and lays the items out.
    void AddItem(UIWidget* widget);
    // Removes the item of the widget, detaches the widget from its parent
    // (the caller owns it from then on), clears its hit mask and lays out
    // again when a later item has to move up or the relayout flag is set.
    // A widget without an item changes nothing.
    void RemoveItem(UIWidget* widget);
    // Places the items from the origin along the axis; the other coordinate stays.
    void Arrange();

    int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }
    UIWidget* GetItemAt(int32_t index) const;
    int32_t IndexOf(const UIWidget* widget) const;
    bool Holds(const UIWidget* widget) const { return IndexOf(widget) >= 0; }

    void SetSpacing(float spacing) { m_spacing = spacing; }
    float GetSpacing() const { return m_spacing; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsVertical() const { return m_vertical; }
    void SetRelayoutOnRemove(bool relayout) { m_relayoutOnRemove = relayout; }
    bool GetRelayoutOnRemove() const { return m_relayoutOnRemove; }

private:
    // The container's own record of one widget it lays out.
    struct Item {
        UIWidget* widget { nullptr };
        // Where the widget stood when it came in, before any arranging.
        PointF origin { 0.0f, 0.0f };
    };

    void TakeIn(Widget* child);
    // Drops the holder only; the widget is left as it is.
    bool DropItem(const Widget* widget, bool* wasLast);

    std::vector<std::unique_ptr<Item>> m_items;
    float m_spacing { 0.0f };
    bool m_vertical { false };
    bool m_relayoutOnRemove { false };
};

}
