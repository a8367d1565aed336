#pragma once

#include "engine/core/AutoListenerList.h"
#include "engine/text/StringT.h"
#include "engine/ui/WidgetListener.h"

#include <deque>

namespace Kest {

// Deletes widgets at a safe point of the frame instead of where they are
// closed: a handler that closes its dialog runs inside code that may still be
// walking the dialog. ScheduleDelete takes the widget out of the tree at once;
// the widget manager's per-frame update deletes queued widgets within a time
// budget. One instance serves the whole process.
class WidgetDeletionManager : public WidgetListener {
public:
    // Told when a queued widget is destroyed by someone else before its turn.
    class Listener {
    public:
        virtual void OnQueuedWidgetDestroyed(const StringT<char>& className) {}
        virtual ~Listener() = default;
    };

    // Queues of more than this many widgets are deleted under the time budget.
    static constexpr size_t UnbudgetedCount = 30;
    static constexpr int64_t BudgetMs = 10;

    // Created on first use, destroyed at process exit; the widgets still
    // queued then are not deleted.
    static WidgetDeletionManager& Instance();

    // Removes the widget from its parent, then queues it. A widget already
    // pending deletion is ignored.
    static void ScheduleDelete(Widget* widget);
    // Deletes at least one queued widget; with more than 30 queued at the start,
    // stops once more than 10 ms have passed.
    static void Flush();
    static void FlushAll();

    // Queues without taking the widget out of its parent.
    void Enqueue(Widget* widget);
    bool IsEmpty() const { return m_queue.empty(); }
    size_t GetQueueLength() const { return m_queue.size(); }
    [[nodiscard]] TokenPtr<Listener> AddListener(Listener* listener);

    void OnWidgetDestroyed(Widget* widget) override;

    ~WidgetDeletionManager() override;

private:
    struct Entry {
        Widget* widget { nullptr };
        StringT<char> className;
        TokenPtr<WidgetListener> subscription;
    };

    WidgetDeletionManager() = default;

    void FlushBudgeted();
    void FlushEverything();
    void DeleteFront();

    std::deque<Entry> m_queue;
    AutoListenerList<Listener> m_listeners;
};

}
