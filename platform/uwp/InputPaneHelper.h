#pragma once

#include "platform/linux/InputPane.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Kest {
class UiElement;
}

namespace TheVesker_WindowsStore {

// Handlers of the input pane's events; both take the element concerned (or
// null) and the area the pane covers.
using InputPaneShowingHandler = std::function<void(Kest::UiElement* sender, const Kest::InputPane::Rect& occluded)>;
using InputPaneHidingHandler = std::function<void(Kest::UiElement* sender, const Kest::InputPane::Rect& occluded)>;

// A registered element with its showing handler and the helper's focus
// subscriptions on it.
class ElementInfo {
public:
    ElementInfo(Kest::UiElement* element, InputPaneShowingHandler handler)
        : element(element), showingHandler(std::move(handler)) {}

    Kest::UiElement* element { nullptr };
    InputPaneShowingHandler showingHandler;
    int64_t gotFocusToken { 0 };
    int64_t lostFocusToken { 0 };
};

// Follows the input pane's showing and hiding and keeps the area it covers,
// which the engine reads to move dialogs out of the keyboard's way. The
// registered element that has the focus gets its showing handler called.
class InputPaneHelper {
public:
    InputPaneHelper() = default;
    ~InputPaneHelper();
    InputPaneHelper(const InputPaneHelper&) = delete;
    InputPaneHelper& operator=(const InputPaneHelper&) = delete;

    // Adds (true) or removes (false) the pane handlers, then takes the pane's
    // current covered area.
    void SubscribeToInputPane(bool subscribe);
    void SetHidingHandler(InputPaneHidingHandler handler) { m_hidingHandler = std::move(handler); }
    // Registering an element twice, or removing one that is not registered,
    // throws std::invalid_argument.
    void AddShowingHandler(Kest::UiElement* element, InputPaneShowingHandler handler);
    void RemoveShowingHandler(Kest::UiElement* element);
    bool HasShowingHandler(Kest::UiElement* element) const;
    Kest::InputPane::Rect GetOccludedRect() const { return m_occluded; }
    Kest::UiElement* GetFocusedElement() const { return m_focused; }

    void Dispose();

private:
    void OnShowing(const Kest::InputPane::Rect& occluded);
    void OnHiding(const Kest::InputPane::Rect& occluded);

    std::unordered_map<Kest::UiElement*, std::unique_ptr<ElementInfo>> m_elements;
    Kest::UiElement* m_focused { nullptr };
    InputPaneHidingHandler m_hidingHandler;
    int64_t m_showingToken { 0 };
    int64_t m_hidingToken { 0 };
    Kest::InputPane::Rect m_occluded;
};

}
