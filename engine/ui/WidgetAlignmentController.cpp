#include "engine/ui/WidgetAlignmentController.h"

#include "engine/core/Array.h"
#include "engine/ui/Widget.h"

#include <cstdlib>

namespace Kest {

WidgetAlignmentController::~WidgetAlignmentController()
{
    m_entries.clear();
}

void WidgetAlignmentController::Add(Widget* widget, const WidgetAlignment& alignment)
{
    if (!widget || m_entries.count(widget))
        return;
    Entry& entry = m_entries[widget];
    entry.alignment = alignment;
    Align(widget, alignment);
    // Placing may have destroyed nothing, but the map may have rehashed: look up again.
    auto found = m_entries.find(widget);
    if (found != m_entries.end())
        found->second.subscription = widget->AddListener(this);
}

void WidgetAlignmentController::Remove(Widget* widget)
{
    auto found = m_entries.find(widget);
    if (found == m_entries.end())
        return;
    // Moved out first: deleting the token calls back into nothing, but keep the
    // map consistent while it runs.
    TokenPtr<WidgetListener> token = std::move(found->second.subscription);
    m_entries.erase(found);
    token.reset();
}

int32_t WidgetAlignmentController::GetFlags(const Widget* widget) const
{
    auto found = m_entries.find(const_cast<Widget*>(widget));
    return found == m_entries.end() ? 0 : found->second.alignment.flags;
}

const WidgetAlignment& WidgetAlignmentController::GetAlignment(const Widget* widget) const
{
    static const WidgetAlignment empty;
    auto found = m_entries.find(const_cast<Widget*>(widget));
    return found == m_entries.end() ? empty : found->second.alignment;
}

void WidgetAlignmentController::AlignWidget(Widget* widget)
{
    auto found = m_entries.find(widget);
    if (found != m_entries.end())
        Align(widget, found->second.alignment);
}

void WidgetAlignmentController::AlignAll()
{
    // Placing calls SetSize/SetPosition, which subclasses may use to change
    // the map; walk a snapshot.
    std::vector<std::pair<Widget*, WidgetAlignment>> snapshot;
    snapshot.reserve(m_entries.size());
    for (const auto& [widget, entry] : m_entries)
        snapshot.emplace_back(widget, entry.alignment);
    for (const auto& [widget, alignment] : snapshot) {
        if (m_entries.count(widget))
            Align(widget, alignment);
    }
}

void WidgetAlignmentController::Align(Widget* widget, const WidgetAlignment& a)
{
    if (!widget || !widget->GetParent() || a.flags == 0)
        return;
    float x = widget->GetX();
    float y = widget->GetY();
    float w = widget->GetWidth();
    float h = widget->GetHeight();
    const float pw = widget->GetParent()->GetWidth();
    const float ph = widget->GetParent()->GetHeight();
    const float top = static_cast<float>(a.top);
    const float right = static_cast<float>(a.right);
    const float bottom = static_cast<float>(a.bottom);
    const float left = static_cast<float>(a.left);
    if (a.flags & WidgetAlignment::StretchVertically) {
        y = top;
        h = ph - (top + bottom);
    } else if (a.flags & WidgetAlignment::CenterVertically) {
        y = (ph - (top + bottom) - h) * 0.5f + top;
    } else if (a.flags & WidgetAlignment::Top) {
        y = top;
    } else if (a.flags & WidgetAlignment::Bottom) {
        y = ph - (bottom + h);
    }
    if (a.flags & WidgetAlignment::StretchHorizontally) {
        x = left;
        w = pw - (left + right);
    } else if (a.flags & WidgetAlignment::CenterHorizontally) {
        x = (pw - (left + right) - w) * 0.5f + left;
    } else if (a.flags & WidgetAlignment::Left) {
        x = left;
    } else if (a.flags & WidgetAlignment::Right) {
        x = pw - (right + w);
    }
    widget->SetSize(w, h);
    widget->SetPosition(x, y);
}

int32_t ParseAlignmentFlags(const StringT<char>& horizontal, const StringT<char>& vertical)
{
    int32_t flags = 0;
    Array<StringT<char>> words;
    SplitString(horizontal, ", ", words, true);
    for (const StringT<char>& word : words) {
        if (word == "Left")
            flags |= WidgetAlignment::Left;
        else if (word == "Right")
            flags |= WidgetAlignment::Right;
        else if (word == "Center")
            flags |= WidgetAlignment::CenterHorizontally;
        else if (word == "Stretch")
            flags |= WidgetAlignment::StretchHorizontally;
    }
    words.Clear();
    SplitString(vertical, ", ", words, true);
    for (const StringT<char>& word : words) {
        if (word == "Top")
            flags |= WidgetAlignment::Top;
        else if (word == "Bottom")
            flags |= WidgetAlignment::Bottom;
        else if (word == "Center")
            flags |= WidgetAlignment::CenterVertically;
        else if (word == "Stretch")
            flags |= WidgetAlignment::StretchVertically;
    }
    return flags;
}

WidgetAlignment ParseMargins(const StringT<char>& text)
{
    WidgetAlignment margins;
    Array<StringT<char>> parts;
    SplitString(text, " ", parts, true);
    if (parts.Size() < 4)
        return margins;
    margins.left = static_cast<int32_t>(std::strtol(parts[0].c_str(), nullptr, 10));
    margins.top = static_cast<int32_t>(std::strtol(parts[1].c_str(), nullptr, 10));
    margins.right = static_cast<int32_t>(std::strtol(parts[2].c_str(), nullptr, 10));
    margins.bottom = static_cast<int32_t>(std::strtol(parts[3].c_str(), nullptr, 10));
    return margins;
}

}
