#include "engine/ui/UILayout.h"

#include "engine/core/MetainfoSink.h"
#include "engine/ui/UILayoutAnimationManager.h"

#include <vector>

namespace Kest {

UILayout::UILayout()
{
    SetHitTestable(false);
}

UILayout::~UILayout()
{
    std::vector<Widget*> adopted;
    for (auto& [widget, token] : m_adopted) {
        token.reset();
        adopted.push_back(widget);
    }
    m_adopted.clear();
    for (Widget* widget : adopted) {
        if (WidgetContainer* parent = widget->GetParent())
            parent->RemoveChild(widget);
        delete widget;
    }
    std::vector<UIWidget*> owned;
    owned.reserve(m_namedWidgets.size());
    for (auto& [name, entry] : m_namedWidgets) {
        entry.subscription.reset();
        owned.push_back(entry.widget);
    }
    m_namedWidgets.clear();
    m_panels.clear();
    for (UIWidget* widget : owned) {
        if (!widget)
            continue;
        if (WidgetContainer* parent = widget->GetParent())
            parent->RemoveChild(widget);
        delete widget;
    }
    m_animations.reset();
    m_alignment.Clear();
}

void UILayout::Unregister(const StringT<char>& name)
{
    auto found = m_namedWidgets.find(name);
    if (found != m_namedWidgets.end()) {
        TokenPtr<WidgetListener> token = std::move(found->second.subscription);
        m_namedWidgets.erase(found);
        token.reset();
    }
    m_panels.erase(name);
}

void UILayout::AddWidget(UIWidget* widget)
{
    if (!widget)
        return;
    const StringT<char> name = widget->GetName();
    auto taken = m_namedWidgets.find(name);
    UIWidget* displaced = taken != m_namedWidgets.end() && taken->second.widget != widget ? taken->second.widget : nullptr;
    Unregister(name);
    // A widget whose name a later one takes (two without a name, say) stays a
    // child of the layout, so the layout still owns it.
    if (displaced && displaced->GetParent() == this)
        AdoptWidget(displaced);
    if (Kest::IsKindOf<UIPanel>(widget))
        m_panels[name] = static_cast<UIPanel*>(widget);
    Entry entry;
    entry.widget = widget;
    entry.subscription = widget->AddListener(this);
    m_namedWidgets[name] = std::move(entry);
    UIWidget::AddChild(widget);
}

void UILayout::AddWidget(UIWidget* widget, const WidgetAlignment& alignment)
{
    if (!widget)
        return;
    AddWidget(widget);
    m_alignment.Add(widget, alignment);
}

void UILayout::AdoptWidget(Widget* widget)
{
    if (widget && !m_adopted.count(widget))
        m_adopted[widget] = widget->AddListener(this);
}

void UILayout::RemoveWidget(UIWidget* widget)
{
    if (!widget)
        return;
    auto found = m_namedWidgets.find(widget->GetName());
    if (found != m_namedWidgets.end() && found->second.widget == widget)
        Unregister(widget->GetName());
    else
        m_panels.erase(widget->GetName());
    auto adopted = m_adopted.find(widget);
    if (adopted != m_adopted.end()) {
        TokenPtr<WidgetListener> token = std::move(adopted->second);
        m_adopted.erase(adopted);
        token.reset();
    }
    RemoveChild(widget);
    m_alignment.Remove(widget);
}

bool UILayout::IsRegistered(const UIWidget* widget) const
{
    for (const auto& [name, entry] : m_namedWidgets) {
        if (entry.widget == widget)
            return true;
    }
    return false;
}

void UILayout::SetWidgetAlignment(Widget* widget, const WidgetAlignment& alignment)
{
    if (!widget || widget->GetParent() != this)
        return;
    const int32_t flags = m_alignment.GetFlags(widget);
    m_alignment.Remove(widget);
    WidgetAlignment changed = alignment;
    changed.flags = flags;
    m_alignment.Add(widget, changed);
}

std::vector<UIWidget*> UILayout::CollectWidgetsBelow(float y) const
{
    std::vector<UIWidget*> result;
    for (const auto& [name, entry] : m_namedWidgets) {
        if (entry.widget && entry.widget->GetY() > y)
            result.push_back(entry.widget);
    }
    return result;
}

void UILayout::CloseGap(const Widget* widget)
{
    if (!widget)
        return;
    const float bottom = widget->GetY() + widget->GetHeight();
    const float height = widget->GetHeight();
    for (ChildIterator it = GetChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (child->GetY() >= bottom)
            child->SetYQuietly(child->GetY() - height);
    }
}

UILayoutAnimationManager* UILayout::GetAnimationManager()
{
    if (!m_animations)
        m_animations = std::make_unique<UILayoutAnimationManager>(this);
    return m_animations.get();
}

void UILayout::OnUpdate(float dt)
{
    Widget::OnUpdate(dt);
    if (m_animations)
        m_animations->Update(dt);
}

void UILayout::SetSize(float width, float height)
{
    Widget::SetSize(width, height);
    AlignAll();
}

void UILayout::OnAttached()
{
    AlignAll();
    if (m_animations)
        m_animations->Play(StringT<char>("DefaultAppear"));
}

void UILayout::SetHitMask(UIWidget* mask)
{
    for (auto& [name, entry] : m_namedWidgets) {
        if (entry.widget)
            entry.widget->SetHitMask(mask);
    }
}

void UILayout::BindScriptWidget(ButtonListener* listener)
{
    for (auto& [name, entry] : m_namedWidgets) {
        if (entry.widget)
            entry.widget->BindScriptWidget(listener);
    }
}

void UILayout::OnWidgetDestroyed(Widget* widget)
{
    auto adopted = m_adopted.find(widget);
    if (adopted != m_adopted.end()) {
        TokenPtr<WidgetListener> token = std::move(adopted->second);
        m_adopted.erase(adopted);
        token.reset();
        return;
    }
    for (auto it = m_namedWidgets.begin(); it != m_namedWidgets.end(); ++it) {
        if (it->second.widget == widget) {
            TokenPtr<WidgetListener> token = std::move(it->second.subscription);
            m_namedWidgets.erase(it);
            token.reset();
            break;
        }
    }
    for (auto it = m_panels.begin(); it != m_panels.end(); ++it) {
        if (it->second == widget) {
            m_panels.erase(it);
            break;
        }
    }
}

void UILayout::WriteMetainfo(MetainfoSink& sink) const
{
    UIWidget::WriteMetainfo(sink);
    sink.WriteString("layout", m_layoutName.c_str());
}

}
