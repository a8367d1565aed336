#include "testsupport/platform/RecordingCapabilities.h"

#include "platform/linux/PlatformCapabilities.h"

#include <algorithm>
#include <sstream>

namespace Kest::Testing {

RecordingTaskbarManager::RecordingTaskbarManager()
{
    PlatformCapabilities::SetTaskbarManager(this);
}

RecordingTaskbarManager::~RecordingTaskbarManager()
{
    PlatformCapabilities::SetTaskbarManager(nullptr);
}

void RecordingTaskbarManager::IsCurrentAppPinned(std::function<void(bool pinned)> done)
{
    m_calls.emplace_back("IsCurrentAppPinned");
    m_pending.push_back(std::move(done));
}

void RecordingTaskbarManager::RequestPinCurrentApp(std::function<void(bool pinned)> done)
{
    m_calls.emplace_back("RequestPinCurrentApp");
    m_pending.push_back(std::move(done));
}

bool RecordingTaskbarManager::Answer(bool pinned)
{
    if (m_pending.empty())
        return false;
    std::function<void(bool)> done = std::move(m_pending.front());
    m_pending.pop_front();
    if (done)
        done(pinned);
    return true;
}

RecordingTileUpdater::RecordingTileUpdater()
{
    PlatformCapabilities::SetTileUpdater(this);
}

RecordingTileUpdater::~RecordingTileUpdater()
{
    PlatformCapabilities::SetTileUpdater(nullptr);
}

bool RecordingTileUpdater::Update(const std::string& tileXml)
{
    m_updates.push_back(tileXml);
    return m_accepts;
}

RecordingBackgroundTasks::RecordingBackgroundTasks()
{
    PlatformCapabilities::SetBackgroundTasks(this);
}

RecordingBackgroundTasks::~RecordingBackgroundTasks()
{
    PlatformCapabilities::SetBackgroundTasks(nullptr);
}

void RecordingBackgroundTasks::RequestAccess(std::function<void(AccessStatus status)> done)
{
    m_pending.push_back(std::move(done));
}

void RecordingBackgroundTasks::Unregister(const std::string& id, bool cancelRunning)
{
    m_unregistered.push_back(id);
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [&](const Registration& entry) { return entry.id == id; }),
                          m_registrations.end());
}

std::string RecordingBackgroundTasks::Register(const std::string& name, const std::string& entryPoint,
                                               int freshnessMinutes, bool oneShot)
{
    Registration registration { "task-" + std::to_string(m_nextId++), name, entryPoint, freshnessMinutes, oneShot };
    m_registrations.push_back(registration);
    return registration.id;
}

bool RecordingBackgroundTasks::AnswerAccess(AccessStatus status)
{
    if (m_pending.empty())
        return false;
    std::function<void(AccessStatus)> done = std::move(m_pending.front());
    m_pending.pop_front();
    if (done)
        done(status);
    return true;
}

RecordingToastNotifier::RecordingToastNotifier()
{
    PlatformCapabilities::SetToastNotifier(this);
}

RecordingToastNotifier::~RecordingToastNotifier()
{
    PlatformCapabilities::SetToastNotifier(nullptr);
}

void RecordingToastNotifier::AddToSchedule(const std::string& text, UniversalTime deliveryTime)
{
    m_scheduled.push_back({ text, deliveryTime });
}

void RecordingToastNotifier::RemoveFromSchedule(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(m_scheduled.size()))
        m_scheduled.erase(m_scheduled.begin() + index);
}

RecordingSharePane::RecordingSharePane()
{
    PlatformCapabilities::SetSharePane(this);
}

RecordingSharePane::~RecordingSharePane()
{
    PlatformCapabilities::SetSharePane(nullptr);
}

RecordingWebView::RecordingWebView()
{
    PlatformCapabilities::SetWebView(this);
}

RecordingWebView::~RecordingWebView()
{
    PlatformCapabilities::SetWebView(nullptr);
}

bool RecordingWebView::Navigate(const std::string& url)
{
    m_calls.push_back("Navigate " + url);
    return m_acceptsUrls;
}

void RecordingWebView::NavigateToString(const std::string& html)
{
    m_calls.push_back("NavigateToString " + html);
}

void RecordingWebView::SetVisible(bool visible)
{
    m_visible = visible;
    m_calls.push_back(visible ? "SetVisible 1" : "SetVisible 0");
}

void RecordingWebView::Place(const Rect& rect)
{
    m_rect = rect;
    std::ostringstream call;
    call << "Place " << rect.x << ' ' << rect.y << ' ' << rect.width << ' ' << rect.height;
    m_calls.push_back(call.str());
}

}
