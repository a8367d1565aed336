#include "platform/uwp/InputPaneHelper.h"

#include "platform/linux/UiElement.h"

#include <stdexcept>

namespace TheVesker_WindowsStore {

InputPaneHelper::~InputPaneHelper()
{
    Dispose();
}

void InputPaneHelper::SubscribeToInputPane(bool subscribe)
{
    Kest::InputPane& pane = Kest::InputPane::ForCurrentView();
    if (subscribe) {
        if (!m_showingToken)
            m_showingToken = pane.Showing.Add([this](const Kest::InputPane::Rect& r) { OnShowing(r); });
        if (!m_hidingToken)
            m_hidingToken = pane.Hiding.Add([this](const Kest::InputPane::Rect& r) { OnHiding(r); });
    } else {
        pane.Showing.Remove(m_showingToken);
        pane.Hiding.Remove(m_hidingToken);
        m_showingToken = 0;
        m_hidingToken = 0;
    }
    m_occluded = pane.GetOccludedRect();
}

void InputPaneHelper::AddShowingHandler(Kest::UiElement* element, InputPaneShowingHandler handler)
{
    if (!element || m_elements.count(element))
        throw std::invalid_argument("InputPaneHelper: element already registered");
    auto info = std::make_unique<ElementInfo>(element, std::move(handler));
    info->gotFocusToken = element->GotFocus.Add([this](Kest::UiElement& focused) { m_focused = &focused; });
    info->lostFocusToken = element->LostFocus.Add([this](Kest::UiElement& unfocused) {
        if (m_focused == &unfocused)
            m_focused = nullptr;
    });
    m_elements.emplace(element, std::move(info));
}

void InputPaneHelper::RemoveShowingHandler(Kest::UiElement* element)
{
    auto it = m_elements.find(element);
    if (it == m_elements.end())
        throw std::invalid_argument("InputPaneHelper: element not registered");
    element->GotFocus.Remove(it->second->gotFocusToken);
    element->LostFocus.Remove(it->second->lostFocusToken);
    if (m_focused == element)
        m_focused = nullptr;
    m_elements.erase(it);
}

bool InputPaneHelper::HasShowingHandler(Kest::UiElement* element) const
{
    return m_elements.count(element) != 0;
}

void InputPaneHelper::OnShowing(const Kest::InputPane::Rect& occluded)
{
    if (m_focused && !m_elements.empty()) {
        auto it = m_elements.find(m_focused);
        if (it != m_elements.end() && it->second->showingHandler)
            it->second->showingHandler(m_focused, occluded);
    }
    m_focused = nullptr;
    m_occluded = occluded;
}

void InputPaneHelper::OnHiding(const Kest::InputPane::Rect& occluded)
{
    if (m_hidingHandler)
        m_hidingHandler(nullptr, occluded);
    m_focused = nullptr;
    m_occluded = {};
}

void InputPaneHelper::Dispose()
{
    if (m_showingToken || m_hidingToken)
        SubscribeToInputPane(false);
    for (auto& [element, info] : m_elements) {
        element->GotFocus.Remove(info->gotFocusToken);
        element->LostFocus.Remove(info->lostFocusToken);
    }
    m_elements.clear();
    m_focused = nullptr;
}

}
