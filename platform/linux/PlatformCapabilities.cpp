#include "platform/linux/PlatformCapabilities.h"

#include <atomic>

namespace Kest {

namespace {

std::atomic<TaskbarManager*> g_taskbar { nullptr };
std::atomic<TileUpdater*> g_tiles { nullptr };
std::atomic<BackgroundTaskRegistry*> g_backgroundTasks { nullptr };
std::atomic<ToastNotifier*> g_toasts { nullptr };
std::atomic<SharePane*> g_share { nullptr };
std::atomic<WebViewControl*> g_webView { nullptr };

}

TaskbarManager* PlatformCapabilities::GetTaskbarManager()
{
    return g_taskbar.load();
}

TileUpdater* PlatformCapabilities::GetTileUpdater()
{
    return g_tiles.load();
}

BackgroundTaskRegistry* PlatformCapabilities::GetBackgroundTasks()
{
    return g_backgroundTasks.load();
}

ToastNotifier* PlatformCapabilities::GetToastNotifier()
{
    return g_toasts.load();
}

SharePane* PlatformCapabilities::GetSharePane()
{
    return g_share.load();
}

WebViewControl* PlatformCapabilities::GetWebView()
{
    return g_webView.load();
}

void PlatformCapabilities::SetTaskbarManager(TaskbarManager* manager)
{
    g_taskbar.store(manager);
}

void PlatformCapabilities::SetTileUpdater(TileUpdater* updater)
{
    g_tiles.store(updater);
}

void PlatformCapabilities::SetBackgroundTasks(BackgroundTaskRegistry* registry)
{
    g_backgroundTasks.store(registry);
}

void PlatformCapabilities::SetToastNotifier(ToastNotifier* notifier)
{
    g_toasts.store(notifier);
}

void PlatformCapabilities::SetSharePane(SharePane* pane)
{
    g_share.store(pane);
}

void PlatformCapabilities::SetWebView(WebViewControl* webView)
{
    g_webView.store(webView);
}

}
