#pragma once

#include "engine/core/Token.h"
#include "engine/resources/DeadlineTimer.h"
#include "engine/ui/WidgetListener.h"
#include "game/level/TallyDescription.h"

#include <cstdint>

namespace Kest {

class LevelEntity;
class Tally;
class UITallyWidgetBase;
class WidgetContainer;

// The tallies manager's handle on one tally widget: keeps its description,
// places and orders the widget, shows it (after a delay when the description
// asks for one) and hides it, and forwards placement results to the
// requester's tally. The widget belongs to the widget tree; the entry only
// schedules its deletion on release.
class TallyEntry {
public:
    // The listener (the manager) is subscribed to the widget so it learns of
    // the widget's destruction.
    TallyEntry(Tally* tally, LevelEntity* entity, UITallyWidgetBase* widget, const TallyDescription& description,
               WidgetListener* listener);
    TallyEntry(const TallyEntry&) = delete;
    TallyEntry& operator=(const TallyEntry&) = delete;

    // Replaces the subscription; none unless both are set.
    void BindWidgetListener(WidgetListener* listener);
    // Null when the widget died elsewhere: the entry stays, without a widget.
    void SetWidget(UITallyWidgetBase* widget, WidgetListener* listener);
    // Detaches the tally from the manager, cancels a pending show and
    // schedules the widget's deletion. Afterwards the entry does nothing.
    void Release();
    // A show from the hidden state waits showDelay seconds; asking again
    // while waiting does not restart the wait, hiding cancels it.
    void SetShown(bool show);
    // Once a frame: runs a pending show whose time has come.
    void Update();
    void SetPosition(const PointF& point);
    void BringToFront(WidgetContainer* container);
    // 4 (none) without a tally.
    int32_t GetOrientation() const;
    void SetOrientation(int32_t orientation);
    void SetDisplaced(bool displaced);

    Tally* GetTally() const { return m_tally; }
    LevelEntity* GetEntity() const { return m_entity; }
    UITallyWidgetBase* GetWidget() const { return m_widget; }
    const TallyDescription& GetDescription() const { return m_description; }
    bool IsShowPending() const { return m_delayTimer.IsRunning(); }
    bool IsWidgetBound() const { return m_widgetToken != nullptr; }
    void SetExtraToken(TokenPtr<void> token) { m_extraToken = std::move(token); }

private:
    Tally* m_tally;
    LevelEntity* m_entity;
    UITallyWidgetBase* m_widget;
    TallyDescription m_description;
    DeadlineTimer m_delayTimer;
    TokenPtr<void> m_extraToken;
    TokenPtr<WidgetListener> m_widgetToken;
};

}
