#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Forward.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPanel.h"

#include <string_view>
#include <vector>

namespace Kest {

namespace Detail {

inline bool NameContains(const StringT<char>& name, const StringT<char>& fragment)
{
    if (name.IsEmpty())
        return false;
    return fragment.IsEmpty() || std::string_view(name.c_str(), name.Size()).find(
                                     std::string_view(fragment.c_str(), fragment.Size())) != std::string_view::npos;
}

template<class T>
void CollectInPanel(const UIPanel& panel, const StringT<char>& fragment, std::vector<T*>& found)
{
    for (const auto& [name, widget] : panel.GetNamedChildren()) {
        if (Kest::IsKindOf<T>(widget) && NameContains(name, fragment))
            found.push_back(static_cast<T*>(widget));
    }
    for (const auto& [name, child] : panel.GetPanels())
        CollectInPanel(*child, fragment, found);
}

}

// Every widget of class T (or derived) in the layout whose name contains the
// fragment (an empty fragment matches every named widget): the layout's own
// named widgets first, then each panel's, at any depth.
template<class T>
std::vector<T*> CollectWidgetsByClass(UILayout& layout, const StringT<char>& fragment = StringT<char> {})
{
    std::vector<T*> found;
    std::vector<const UIPanel*> panels;
    for (ChildIterator it = layout.GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        auto* widget = Kest::IsKindOf<UIWidget>(it.Get()) ? static_cast<UIWidget*>(it.Get()) : nullptr;
        if (!widget || !layout.IsRegistered(widget))
            continue;
        if (Kest::IsKindOf<T>(widget) && Detail::NameContains(widget->GetName(), fragment))
            found.push_back(static_cast<T*>(widget));
        if (Kest::IsKindOf<UIPanel>(widget))
            panels.push_back(static_cast<const UIPanel*>(widget));
    }
    for (const UIPanel* panel : panels)
        Detail::CollectInPanel(*panel, fragment, found);
    return found;
}

}
