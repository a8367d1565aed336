#include "platform/uwp/Win10Window.h"

#include "engine/app/GameAppBase.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GLRenderDevice.h"
#include "engine/text/Encoding.h"
#include "engine/ui/WidgetManager.h"
#include "platform/linux/ApplicationView.h"
#include "platform/linux/CoreWindow.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Dispatcher.h"

#include <cmath>
#include <string>

namespace Kest {

namespace {

// Keeps a GL state cache alive after its window: the render device, which
// was registered before the window and so is deleted after it, still goes
// through the cache to delete its GL objects.
class StateCacheKeeper : public Object {
public:
    explicit StateCacheKeeper(std::unique_ptr<GLStateCache> cache)
        : m_cache(std::move(cache))
    {
    }

private:
    std::unique_ptr<GLStateCache> m_cache;
};

}

Win10Window::Win10Window(CoreWindow* coreWindow)
    : m_coreWindow(coreWindow)
{
}

Win10Window::~Win10Window()
{
    if (m_coreWindow && m_sizeChangedToken)
        m_coreWindow->SizeChanged.Remove(m_sizeChangedToken);
    // Objects registered while the services are being deleted are deleted
    // after all of them.
    auto& services = ComponentContainer<Object>::Instance();
    if (m_stateCache && services.Find<GLRenderDevice>())
        services.Add(std::make_unique<StateCacheKeeper>(std::move(m_stateCache)));
}

void Win10Window::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    UpdateLayout();
}

void Win10Window::Initialize()
{
    if (m_coreWindow) {
        m_width = m_coreWindow->GetWidth();
        m_height = m_coreWindow->GetHeight();
        if (!m_sizeChangedToken)
            m_sizeChangedToken = m_coreWindow->SizeChanged.Add([this](int, int) { OnCoreWindowSizeChanged(); });
    }
    m_renderDevice = ComponentContainer<Object>::Instance().Find<GLRenderDevice>();
    if (m_renderDevice) {
        // A new cache for the context that is current now; the device takes
        // it as the context's state from here on.
        m_stateCache = std::make_unique<GLStateCache>();
        m_stateCache->AttachSurface(this);
        m_renderDevice->Initialize(m_stateCache.get());
    }
    UpdateLayout();
}

void Win10Window::UpdateLayout()
{
    if (m_height == 0) {
        m_virtualWidth = 0;
        m_virtualHeight = 0;
        SetScaleFactor(1.0f);
    } else {
        m_virtualHeight = LogicalHeight;
        m_virtualWidth = static_cast<int>(std::lround(static_cast<double>(m_width) * LogicalHeight / m_height));
        SetScaleFactor(m_width != 0 ? static_cast<float>(LogicalHeight) / static_cast<float>(m_height) : 1.0f);
    }

    GameAppBase* app = GameAppBase::Instance();
    if (!app)
        return;
    app->SetLogicalSize(m_virtualWidth, m_virtualHeight);
    app->SetSurfaceSize(m_virtualWidth, m_virtualHeight);
    app->SetViewOrigin(0, 0);
    if (WidgetManager* widgets = app->GetWidgetManager())
        widgets->SetSize(m_virtualWidth, m_virtualHeight);
}

bool Win10Window::IsFullScreen() const
{
    CoreWindow* window = CoreWindow::GetForCurrentThread();
    return window && window->IsFullScreenMode();
}

void Win10Window::SwitchFullScreen(bool on)
{
    if (!m_coreWindow)
        return;
    CoreWindow* window = m_coreWindow;
    window->GetDispatcher().RunAsync(UiDispatcher::Priority::Normal, [window, on]() {
        if (window->IsFullScreenMode() == on)
            return;
        if (window->IsFullScreenMode())
            window->ExitFullScreenMode();
        else
            window->TryEnterFullScreenMode();
    });
}

void Win10Window::OnTitleChanged()
{
    UiDispatcher* dispatcher = TheVesker_WindowsStore::Win10Dispatcher::GetDispatcher();
    if (!dispatcher)
        return;
    const StringT<char> utf8 = WideToUtf8(StringViewT<char16_t>(GetTitle()));
    std::string title(utf8.c_str(), static_cast<size_t>(utf8.Size()));
    dispatcher->RunAsync(UiDispatcher::Priority::Normal, [title]() {
        if (CoreWindow* window = CoreWindow::GetForCurrentThread())
            window->SetTitle(title);
    });
}

void Win10Window::OnCoreWindowSizeChanged()
{
    CoreWindow* window = CoreWindow::GetForCurrentThread();
    const bool fullScreen = window && window->IsFullScreenMode();
    ApplicationView::SetPreferredLaunchWindowingMode(fullScreen ? ApplicationView::WindowingMode::FullScreen
                                                                : ApplicationView::WindowingMode::Auto);
}

}
