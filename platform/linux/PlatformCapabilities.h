#pragma once

namespace Kest {

class BackgroundTaskRegistry;
class SharePane;
class TaskbarManager;
class TileUpdater;
class ToastNotifier;
class WebViewControl;

// The system services this platform does not have: taskbar pinning, live
// tiles with their background tasks, scheduled notifications, the share pane
// and the in-window web view. Each is unavailable (null) by default, and the
// callers take null as "the system has none"; a test installs a recording
// stand-in to drive the code above it. The installer keeps ownership and
// uninstalls (null) before the object goes.
struct PlatformCapabilities {
    static TaskbarManager* GetTaskbarManager();
    static TileUpdater* GetTileUpdater();
    static BackgroundTaskRegistry* GetBackgroundTasks();
    static ToastNotifier* GetToastNotifier();
    static SharePane* GetSharePane();
    static WebViewControl* GetWebView();

    static void SetTaskbarManager(TaskbarManager* manager);
    static void SetTileUpdater(TileUpdater* updater);
    static void SetBackgroundTasks(BackgroundTaskRegistry* registry);
    static void SetToastNotifier(ToastNotifier* notifier);
    static void SetSharePane(SharePane* pane);
    static void SetWebView(WebViewControl* webView);
};

}
