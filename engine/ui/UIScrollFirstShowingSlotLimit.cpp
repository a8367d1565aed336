#include "engine/ui/UIScrollFirstShowingSlotLimit.h"

#include "engine/ui/CustomProperties.h"
#include "engine/ui/SafeIterableContainer.h"
#include "engine/ui/ScrollController.h"
#include "engine/ui/WidgetContainer.h"
#include "engine/ui/WidgetDeletionManager.h"

#include <algorithm>

namespace Kest {

UIScrollFirstShowingSlotLimit::~UIScrollFirstShowingSlotLimit() = default;

void UIScrollFirstShowingSlotLimit::ApplyCustomProperties(const JsonArrayCollection& properties)
{
    ForEachCustomProperty(properties, [this](const StringT<char>& name, const JsonObject* value) {
        if (name == "ShowingSpeed")
            m_showingSpeed = PropertyFloat(value);
        else if (name == "ShowingSlotCount")
            m_showingSlotCount = PropertyInt(value);
    });
}

void UIScrollFirstShowingSlotLimit::SetScrollController(ScrollController* controller)
{
    m_controllerToken.reset();
    m_controller = controller;
    if (!m_controller)
        return;
    m_controllerToken = m_controller->AddListener(this);
    ShowAll();
    HideOverflow();
}

void UIScrollFirstShowingSlotLimit::HideOverflow()
{
    if (!m_controller)
        return;
    int32_t index = 0;
    for (ChildIterator it = m_controller->GetItemsContainerChildren().Begin(); !it.IsAtEnd(); it.Next()) {
        Widget* child = it.Get();
        if (!Kest::IsKindOf<UIWidget>(child))
            continue;
        if (index++ < m_showingSlotCount)
            continue;
        auto* item = static_cast<UIWidget*>(child);
        item->SetVisible(false);
        item->SetAlpha(0.0f);
        HiddenSlot slot;
        slot.widget = item;
        slot.subscription = item->AddListener(static_cast<WidgetListener*>(this));
        m_hiddenSlots.push_back(std::move(slot));
    }
}

void UIScrollFirstShowingSlotLimit::ShowAll()
{
    for (HiddenSlot& slot : m_hiddenSlots) {
        slot.widget->SetVisible(true);
        slot.widget->SetAlpha(1.0f);
    }
    m_hiddenSlots.clear();
}

void UIScrollFirstShowingSlotLimit::OnViewportChanged(Widget* viewport)
{
    ShowAll();
    HideOverflow();
}

void UIScrollFirstShowingSlotLimit::OnContentChanged(Widget* content)
{
    ShowAll();
    HideOverflow();
}

void UIScrollFirstShowingSlotLimit::OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind)
{
    if (kind == ScrollController::KindNone || kind == ScrollController::KindInstant)
        return;
    // Shown at their current alpha (0 at first); the update fades them in.
    m_showing = true;
    for (HiddenSlot& slot : m_hiddenSlots)
        slot.widget->SetVisible(true);
}

void UIScrollFirstShowingSlotLimit::OnUpdate(float dt)
{
    if (!m_showing || m_progress >= 1.0f)
        return;
    const float progress = m_progress + dt * m_showingSpeed;
    if (progress < 1.0f) {
        m_progress = progress;
        for (HiddenSlot& slot : m_hiddenSlots)
            slot.widget->SetAlpha(m_progress);
        return;
    }
    m_progress = 1.0f;
    ShowAll();
    WidgetDeletionManager::ScheduleDelete(this);
}

void UIScrollFirstShowingSlotLimit::Forget(Widget* widget)
{
    m_hiddenSlots.erase(std::remove_if(m_hiddenSlots.begin(), m_hiddenSlots.end(),
                                       [widget](const HiddenSlot& slot) { return slot.widget == widget; }),
                        m_hiddenSlots.end());
}

}
