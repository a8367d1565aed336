#include "engine/ui/WidgetDeletionManager.h"

#include "engine/time/TimeSystem.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace Kest {

WidgetDeletionManager& WidgetDeletionManager::Instance()
{
    static WidgetDeletionManager instance;
    return instance;
}

WidgetDeletionManager::~WidgetDeletionManager()
{
    // Widgets left at process exit are dropped, not deleted: their destructors
    // could reach services that are already gone.
    for (Entry& entry : m_queue)
        entry.subscription.reset();
}

void WidgetDeletionManager::ScheduleDelete(Widget* widget)
{
    if (!widget || widget->IsPendingDeletion())
        return;
    if (WidgetContainer* parent = widget->GetParent())
        parent->RemoveChild(widget);
    Instance().Enqueue(widget);
}

void WidgetDeletionManager::Enqueue(Widget* widget)
{
    if (!widget || widget->m_pendingDeletion)
        return;
    widget->m_pendingDeletion = true;
    TokenPtr<WidgetListener> subscription = widget->AddListener(this);
    m_queue.push_back(Entry { widget, StringT<char>(widget->GetMetainfo()->name), std::move(subscription) });
}

TokenPtr<WidgetDeletionManager::Listener> WidgetDeletionManager::AddListener(Listener* listener)
{
    return m_listeners.AddListener(listener);
}

void WidgetDeletionManager::Flush()
{
    Instance().FlushBudgeted();
}

void WidgetDeletionManager::FlushAll()
{
    Instance().FlushEverything();
}

void WidgetDeletionManager::DeleteFront()
{
    // Taken out before the widget dies: its destructor may queue more widgets
    // or destroy other queued ones, which changes the queue.
    Entry entry = std::move(m_queue.front());
    m_queue.pop_front();
    entry.subscription.reset();
    delete entry.widget;
}

void WidgetDeletionManager::FlushEverything()
{
    while (!m_queue.empty())
        DeleteFront();
}

void WidgetDeletionManager::FlushBudgeted()
{
    const size_t queued = m_queue.size();
    if (queued == 0)
        return;
    const uint64_t start = GetTimeSystemTicks();
    const uint64_t frequency = GetTimeSystemTicksPerSecond();
    while (!m_queue.empty()) {
        DeleteFront();
        // Without a clock (no time system installed reads 0 ticks per second)
        // the budget cannot be measured; everything queued is deleted.
        if (queued <= UnbudgetedCount || frequency == 0)
            continue;
        const uint64_t micros = (GetTimeSystemTicks() - start) * 1000000 / frequency;
        if (static_cast<int64_t>(micros / 1000) > BudgetMs)
            break;
    }
}

void WidgetDeletionManager::OnWidgetDestroyed(Widget* widget)
{
    auto it = std::find_if(m_queue.begin(), m_queue.end(), [widget](const Entry& e) { return e.widget == widget; });
    if (it == m_queue.end())
        return;
    const StringT<char> className = it->className;
    m_listeners.Notify([&](Listener& listener) { listener.OnQueuedWidgetDestroyed(className); });
    // Looked up again: a listener may have changed the queue.
    it = std::find_if(m_queue.begin(), m_queue.end(), [widget](const Entry& e) { return e.widget == widget; });
    if (it != m_queue.end())
        m_queue.erase(it);
}

}
