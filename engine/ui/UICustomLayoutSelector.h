#pragma once

#include "engine/ui/NameMap.h"
#include "engine/ui/UIWidget.h"

#include <functional>
#include <memory>

namespace Kest {

class UILayout;

// Shows one of several layouts, chosen by key. The keys and layout names come
// from the layout file's custom properties; the shown layout is sized to the
// selector and owned by it.
class UICustomLayoutSelector : public UIWidget {
    KEST_METAINFO(UICustomLayoutSelector, UIWidget)
public:
    using LayoutCallback = std::function<void(UILayout*)>;

    UICustomLayoutSelector() = default;
    ~UICustomLayoutSelector() override;

    // Each {"name": key, "value": layout name} maps a key; the table is
    // rebuilt from scratch, a later duplicate key wins.
    void ApplyCustomProperties(const JsonArrayCollection& properties) override;
    // A current layout that lost its parent is shown again.
    void OnAttached() override;

    // Runs for every layout the selector shows, before it is sized and added.
    void SetOnLayoutCreated(LayoutCallback callback) { m_onLayoutCreated = std::move(callback); }
    // The layout now shown for the key; null for an unknown key (the selector
    // then shows nothing but keeps its layout for a later selection of the
    // same layout), without an installed UI manager, or when the layout does
    // not build. An empty table changes nothing.
    UILayout* SelectLayout(const StringT<char>& key);

    UILayout* GetCurrentLayout() const { return m_current.get(); }
    void SetLayoutName(const StringT<char>& key, const StringT<char>& layoutName) { m_layouts[key] = layoutName; }

private:
    void DetachCurrent();

    NameMap<StringT<char>> m_layouts;
    std::unique_ptr<UILayout> m_current;
    LayoutCallback m_onLayoutCreated;
};

}
