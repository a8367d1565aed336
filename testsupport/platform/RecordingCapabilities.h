#pragma once

#include "platform/linux/BackgroundTaskRegistry.h"
#include "platform/linux/SharePane.h"
#include "platform/linux/TaskbarManager.h"
#include "platform/linux/TileUpdater.h"
#include "platform/linux/ToastNotifier.h"
#include "platform/linux/WebViewControl.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Recording stand-ins for the system services the desktop lacks. Each makes
// its service available while it exists (PlatformCapabilities) and makes it
// unavailable again when it goes. Requests that the system answers later are
// held until the test answers them, oldest first.
namespace Kest::Testing {

class RecordingTaskbarManager : public TaskbarManager {
public:
    RecordingTaskbarManager();
    ~RecordingTaskbarManager() override;
    RecordingTaskbarManager(const RecordingTaskbarManager&) = delete;
    RecordingTaskbarManager& operator=(const RecordingTaskbarManager&) = delete;

    bool IsPinningAllowed() override { return m_pinningAllowed; }
    void IsCurrentAppPinned(std::function<void(bool pinned)> done) override;
    void RequestPinCurrentApp(std::function<void(bool pinned)> done) override;

    void SetPinningAllowed(bool allowed) { m_pinningAllowed = allowed; }
    // "IsCurrentAppPinned" and "RequestPinCurrentApp", in call order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    int PendingCount() const { return static_cast<int>(m_pending.size()); }
    // Answers the oldest request still waiting; false when none waits.
    bool Answer(bool pinned);

private:
    bool m_pinningAllowed { true };
    std::vector<std::string> m_calls;
    std::deque<std::function<void(bool)>> m_pending;
};

class RecordingTileUpdater : public TileUpdater {
public:
    RecordingTileUpdater();
    ~RecordingTileUpdater() override;
    RecordingTileUpdater(const RecordingTileUpdater&) = delete;
    RecordingTileUpdater& operator=(const RecordingTileUpdater&) = delete;

    bool Update(const std::string& tileXml) override;
    void Clear() override { ++m_clearCount; }

    // What Update answers.
    void SetAccepts(bool accepts) { m_accepts = accepts; }
    const std::vector<std::string>& Updates() const { return m_updates; }
    int ClearCount() const { return m_clearCount; }

private:
    bool m_accepts { true };
    std::vector<std::string> m_updates;
    int m_clearCount { 0 };
};

class RecordingBackgroundTasks : public BackgroundTaskRegistry {
public:
    RecordingBackgroundTasks();
    ~RecordingBackgroundTasks() override;
    RecordingBackgroundTasks(const RecordingBackgroundTasks&) = delete;
    RecordingBackgroundTasks& operator=(const RecordingBackgroundTasks&) = delete;

    void RequestAccess(std::function<void(AccessStatus status)> done) override;
    std::vector<Registration> GetAllTasks() override { return m_registrations; }
    void Unregister(const std::string& id, bool cancelRunning) override;
    std::string Register(const std::string& name, const std::string& entryPoint, int freshnessMinutes,
                         bool oneShot) override;

    // Registrations left by an earlier run (tests of the clean-up).
    void AddExisting(const Registration& registration) { m_registrations.push_back(registration); }
    const std::vector<Registration>& Registrations() const { return m_registrations; }
    // Ids unregistered, in order.
    const std::vector<std::string>& Unregistered() const { return m_unregistered; }
    int PendingCount() const { return static_cast<int>(m_pending.size()); }
    // Answers the oldest access request still waiting; false when none waits.
    bool AnswerAccess(AccessStatus status);

private:
    std::vector<Registration> m_registrations;
    std::vector<std::string> m_unregistered;
    std::deque<std::function<void(AccessStatus)>> m_pending;
    int m_nextId { 1 };
};

class RecordingToastNotifier : public ToastNotifier {
public:
    struct Toast {
        std::string text;
        UniversalTime deliveryTime;
    };

    RecordingToastNotifier();
    ~RecordingToastNotifier() override;
    RecordingToastNotifier(const RecordingToastNotifier&) = delete;
    RecordingToastNotifier& operator=(const RecordingToastNotifier&) = delete;

    bool AreEnabled() override { return m_enabled; }
    void AddToSchedule(const std::string& text, UniversalTime deliveryTime) override;
    int32_t GetScheduledCount() override { return static_cast<int32_t>(m_scheduled.size()); }
    void RemoveFromSchedule(int32_t index) override;
    void ClearHistory() override { ++m_historyClears; }

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const std::vector<Toast>& Scheduled() const { return m_scheduled; }
    int HistoryClears() const { return m_historyClears; }

private:
    bool m_enabled { true };
    std::vector<Toast> m_scheduled;
    int m_historyClears { 0 };
};

class RecordingSharePane : public SharePane {
public:
    RecordingSharePane();
    ~RecordingSharePane() override;
    RecordingSharePane(const RecordingSharePane&) = delete;
    RecordingSharePane& operator=(const RecordingSharePane&) = delete;

    void Show(const Content& content) override { m_shown.push_back(content); }

    const std::vector<Content>& Shown() const { return m_shown; }

private:
    std::vector<Content> m_shown;
};

class RecordingWebView : public WebViewControl {
public:
    RecordingWebView();
    ~RecordingWebView() override;
    RecordingWebView(const RecordingWebView&) = delete;
    RecordingWebView& operator=(const RecordingWebView&) = delete;

    bool Navigate(const std::string& url) override;
    void NavigateToString(const std::string& html) override;
    void SetVisible(bool visible) override;
    void Place(const Rect& rect) override;

    // What Navigate answers.
    void SetAcceptsUrls(bool accepts) { m_acceptsUrls = accepts; }
    // "Navigate <url>", "NavigateToString <html>", "SetVisible 0|1",
    // "Place <x> <y> <width> <height>", in call order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    bool IsVisible() const { return m_visible; }
    const Rect& GetRect() const { return m_rect; }

private:
    bool m_acceptsUrls { true };
    bool m_visible { false };
    Rect m_rect;
    std::vector<std::string> m_calls;
};

}
