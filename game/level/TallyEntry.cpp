#include "game/level/TallyEntry.h"

#include "engine/ui/WidgetDeletionManager.h"
#include "game/level/Tally.h"
#include "game/level/UITallyWidgetBase.h"

namespace Kest {

TallyEntry::TallyEntry(Tally* tally, LevelEntity* entity, UITallyWidgetBase* widget,
                       const TallyDescription& description, WidgetListener* listener)
    : m_tally(tally)
    , m_entity(entity)
    , m_widget(widget)
    , m_description(description)
{
    BindWidgetListener(listener);
    m_delayTimer.SetCallback([this] {
        if (m_widget)
            m_widget->SetVisible(true);
    });
}

void TallyEntry::BindWidgetListener(WidgetListener* listener)
{
    // The old subscription ends before a new one starts.
    m_widgetToken.reset();
    if (listener && m_widget)
        m_widgetToken = m_widget->AddListener(listener);
}

void TallyEntry::SetWidget(UITallyWidgetBase* widget, WidgetListener* listener)
{
    if (widget == m_widget)
        return;
    m_widget = widget;
    BindWidgetListener(m_widget ? listener : nullptr);
}

void TallyEntry::Release()
{
    m_delayTimer.SetCallback(nullptr);
    m_delayTimer.Stop();
    if (m_tally)
        m_tally->SetListener(nullptr);
    if (m_widget) {
        // The subscription ends first: the manager must not hear about a
        // widget the entry let go of itself.
        m_widgetToken.reset();
        WidgetDeletionManager::ScheduleDelete(m_widget);
        m_widget = nullptr;
    }
}

void TallyEntry::SetShown(bool show)
{
    if (!m_widget)
        return;
    if (show && !m_widget->IsVisible() && !m_delayTimer.IsRunning() && m_description.showDelay > 0.0f) {
        m_delayTimer.Start(m_description.showDelay);
        return;
    }
    if (m_delayTimer.IsRunning()) {
        if (!show) {
            m_delayTimer.Stop();
            m_widget->SetVisible(false);
        }
        return;
    }
    m_widget->SetVisible(show);
}

void TallyEntry::Update()
{
    m_delayTimer.Update();
}

void TallyEntry::SetPosition(const PointF& point)
{
    if (m_widget)
        m_widget->SetPosition(point.x, point.y);
}

void TallyEntry::BringToFront(WidgetContainer* container)
{
    if (m_widget && container)
        container->BringToFront(m_widget);
}

int32_t TallyEntry::GetOrientation() const
{
    return m_tally ? m_tally->GetOrientation() : UITallyWidgetBase::NoOrientation;
}

void TallyEntry::SetOrientation(int32_t orientation)
{
    if (m_tally)
        m_tally->SetOrientation(orientation);
}

void TallyEntry::SetDisplaced(bool displaced)
{
    if (m_tally)
        m_tally->SetDisplaced(displaced);
}

}
