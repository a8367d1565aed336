#include "engine/app/GameAppBase.h"

#include "engine/app/Window.h"
#include "engine/app/WindowPointer.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentContainer.h"
#include "engine/core/EventBus.h"
#include "engine/core/ForegroundLoop.h"
#include "engine/core/FrameMemoryAllocator.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/AppFiles.h"
#include "engine/io/PathUtils.h"
#include "engine/io/Stream.h"
#include "engine/locale/Localization.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderServices.h"
#include "engine/render/RenderTechniqueFactory.h"
#include "engine/resources/AudioInterface.h"
#include "engine/resources/ResourceBaseRegistry.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/T3ResourceManager.h"
#include "engine/time/Timer.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetManager.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace Kest {

namespace {

// Any thread may ask for the application (Kest::Log does), so the pointer is
// atomic; the object itself lives for the whole run.
std::atomic<GameAppBase*> g_instance { nullptr };

std::atomic<float> g_frameTime { 0.0f };

GameAppBase::AudioDeviceFactory& AudioFactory()
{
    static GameAppBase::AudioDeviceFactory factory;
    return factory;
}

// A tick after a long pause (a breakpoint, a suspended process) must not move
// the game by seconds at once.
constexpr float MaxFrameTime = 0.1f;

constexpr uint32_t LetterboxColor = 0xFF000000u;

int RoundToInt(float value)
{
    return static_cast<int>(std::lround(value));
}

}

float GetFrameTime()
{
    return g_frameTime.load();
}

void GameAppBase::SetAudioDeviceFactory(AudioDeviceFactory factory)
{
    AudioFactory() = std::move(factory);
}

GameAppBase::GameAppBase()
{
    g_instance.store(this);
    SetLogDispatcher(this);
    InstallRenderServices();
    SetMainThread();

    // The executable path has no meaning on this platform; the split is kept
    // so that a platform that has one fills both texts the same way.
    StringT<char> drive;
    StringT<char> folder;
    StringT<char> extension;
    SplitPath(StringViewT<char>(), drive, folder, m_appName, extension);
    m_appDirectory = drive + folder;

    m_foregroundLoop = std::make_unique<ForegroundLoop>();
    m_eventBus = std::make_unique<EventBus>(m_foregroundLoop.get());
    SetWidgetManager(std::make_unique<WidgetManager>(this));
    SetResourceManager(std::make_unique<ResourceManager>(this));

    auto& services = ComponentContainer<Object>::Instance();
    m_window = static_cast<Window*>(services.Find(Window::StaticMetainfo()));
    m_windowPointer = static_cast<WindowPointer*>(services.Find(WindowPointer::StaticMetainfo()));
    m_renderDevice = static_cast<RenderDevice*>(services.Find(RenderDevice::StaticMetainfo()));
    m_techniqueFactory = static_cast<RenderTechniqueFactory*>(services.Find(RenderTechniqueFactory::StaticMetainfo()));

    if (AudioFactory())
        SetAudioDevice(AudioFactory()(*this));

    Timer::SetClockSource(&m_elapsedMilliseconds);
}

GameAppBase::~GameAppBase()
{
    // The services were registered for this application's run; their
    // destructors may still look up the application or log.
    ComponentContainer<Object>::Instance().Clear();
    m_window = nullptr;
    m_windowPointer = nullptr;
    m_renderDevice = nullptr;
    m_techniqueFactory = nullptr;

    g_instance.store(nullptr);
    LeaveSeams();
    Timer::SetClockSource(nullptr);

    // Normally gone since Uninitialize; a run that never got there still
    // frees them before the queues they may post to.
    SetWidgetManager(nullptr);
    SetResourceManager(nullptr);

    m_eventBus.reset();
    // Tasks still queued are destroyed unrun.
    m_foregroundLoop.reset();
    m_audioDevice.reset();
}

GameAppBase* GameAppBase::Instance()
{
    return g_instance.load();
}

void GameAppBase::InstallRenderServices()
{
    RenderServices& services = RenderServices::Get();
    services.logicalScreenSize = [this]() { return PointI { m_width, m_height }; };
    services.language = [this]() { return m_language; };
    services.pixelScale = [this]() { return m_widgetManager ? m_widgetManager->GetPixelScale() : 1.0f; };
}

void GameAppBase::LeaveSeams()
{
    SetLogDispatcher(nullptr);
    RenderServices& services = RenderServices::Get();
    services.logicalScreenSize = nullptr;
    services.language = nullptr;
    services.pixelScale = nullptr;
    ClearAppFileOpener();
    ResourceManager::SetCurrent(nullptr);
    WidgetManager::SetCurrent(nullptr);
    AudioInterface::SetCurrent(nullptr);
}

void GameAppBase::SetAudioDevice(std::unique_ptr<AudioInterface> device)
{
    AudioInterface::SetCurrent(device.get());
    m_audioDevice = std::move(device);
}

void GameAppBase::SetResourceManager(std::unique_ptr<ResourceManager> manager)
{
    ResourceManager::SetCurrent(manager.get());
    // The opener lives exactly as long as the manager: without one, readers
    // below see no application at all rather than a file that is missing.
    if (ResourceManager* files = manager.get())
        SetAppFileOpener([files](const StringT<char>& path) { return files->OpenFile(path); });
    else
        ClearAppFileOpener();
    m_resourceManager = std::move(manager);
}

void GameAppBase::SetWidgetManager(std::unique_ptr<WidgetManager> manager)
{
    WidgetManager::SetCurrent(manager.get());
    m_widgetManager = std::move(manager);
}

void GameAppBase::RequestExit(int code)
{
    m_exitRequested = true;
    m_exitCode = code;
}

void GameAppBase::Initialize()
{
    m_startTime = static_cast<uint32_t>(GetMonotonicMs());
    SRand(static_cast<uint32_t>(GetMonotonicMs()) & 0xFFFFu);
    if (m_window)
        m_window->Initialize();
    m_initialized = true;
}

void GameAppBase::Uninitialize()
{
    ResourceBaseRegistry::Instance().Clear();
    T3ResourceManager::Instance().Shutdown();
    SetWidgetManager(nullptr);
    SetResourceManager(nullptr);
    Localization::Clear();
    if (m_window)
        m_window->Uninitialize();
    m_logListeners.Notify([](LogListener& listener) { listener.OnLogShutdown(); });
    m_initialized = false;
}

void GameAppBase::Tick()
{
    const uint32_t now = static_cast<uint32_t>(GetMonotonicMs());
    if (!m_hasTicked) {
        m_previousTick = now;
        m_hasTicked = true;
    }
    m_elapsedMilliseconds = now - m_startTime;
    // Unsigned subtraction stays right across the 32-bit wrap of the clock.
    float dt = static_cast<float>(now - m_previousTick) * 0.001f;
    m_previousTick = now;
    if (dt > MaxFrameTime)
        dt = MaxFrameTime;
    g_frameTime.store(dt);
    Update(dt);
}

void GameAppBase::Update(float dt)
{
    if (!m_deferredLogLines.empty()) {
        m_foregroundLoop->Post([this, lines = std::move(m_deferredLogLines)]() {
            for (const auto& line : lines)
                DeliverLogLine(line);
        });
        m_deferredLogLines.clear();
    }
    m_foregroundLoop->RunFor(0);

    if (m_resourceManager && !m_renderingDisabled)
        m_resourceManager->Update();

    if (m_widgetManager && !m_widgetManager->AreUpdatesSuspended())
        m_widgetManager->Update(dt);

    if (m_audioDevice) {
        const bool suspended = m_suspended || m_hidden;
        if (suspended && !m_audioPaused) {
            m_audioDevice->Pause();
            m_audioPaused = true;
        } else if (!suspended && m_audioPaused) {
            m_audioDevice->Resume();
            m_audioPaused = false;
        }
        m_audioDevice->Update(dt);
    }
}

void GameAppBase::Draw()
{
    if (m_renderingDisabled || !m_renderDevice || m_hidden || m_resizing)
        return;

    m_drawing = true;
    m_renderDevice->BeginFrame();

    if (m_widgetManager)
        m_widgetManager->Render();

    // Bars exist only when the content is centred with an offset; a surface
    // that is merely larger to the right or below shows no bars. A capture
    // wants the content alone.
    if (!m_capturing && (m_leftMargin > 0 || m_topMargin > 0)) {
        const int l = RoundToInt(static_cast<float>(m_leftMargin) * m_scaleX);
        const int r = RoundToInt(static_cast<float>(GetRightMargin()) * m_scaleX);
        const int t = RoundToInt(static_cast<float>(m_topMargin) * m_scaleY);
        const int b = RoundToInt(static_cast<float>(GetBottomMargin()) * m_scaleY);
        const int w = m_width;
        const int h = m_height;
        Canvas canvas(m_renderDevice, m_techniqueFactory);
        DrawLetterbox(canvas, { 0, 0, l, h }, { w + l, 0, r, h }, { 0, 0, w, t }, { 0, h + t, w, b });
        canvas.Flush();
    }

    m_renderDevice->EndFrame();
    if (m_window)
        m_window->OnFrameEnd();
    m_drawing = false;
}

void GameAppBase::DrawLetterbox(Canvas& canvas, const RectI& left, const RectI& right, const RectI& top,
                                const RectI& bottom)
{
    if (m_renderingDisabled)
        return;
    auto fill = [&canvas](const RectI& bar) {
        canvas.FillRect(LetterboxColor, static_cast<float>(bar.x), static_cast<float>(bar.y),
                        static_cast<float>(bar.width), static_cast<float>(bar.height));
    };
    if (left.width > 0)
        fill(left);
    if (right.width > 0)
        fill(right);
    if (top.height > 0)
        fill(top);
    if (bottom.height > 0)
        fill(bottom);
}

void GameAppBase::CaptureScreen(ImageData& image, const RectI& rect)
{
    image.Reset();
    if (m_renderingDisabled || !m_renderDevice)
        return;
    auto* allocator = static_cast<FrameMemoryAllocator*>(
        ComponentContainer<Object>::Instance().Find(FrameMemoryAllocator::StaticMetainfo()));
    if (!allocator)
        return;

    m_capturing = true;
    // The capture renders outside the rendering loop, so the per-frame memory
    // needs the frame notifications the loop would have sent.
    allocator->OnFrameBegin();
    Draw();
    allocator->OnFrameEnd();

    RectI area = rect;
    if (area.width == 0 || area.height == 0)
        area = { 0, 0, m_width, m_height };
    const float toPixels = 1.0f / (m_window ? m_window->GetScaleFactor() : 1.0f);
    const RectI pixels {
        static_cast<int32_t>(static_cast<float>(area.x) * toPixels),
        static_cast<int32_t>(static_cast<float>(area.y) * toPixels),
        static_cast<int32_t>(static_cast<float>(area.width) * toPixels),
        static_cast<int32_t>(static_cast<float>(area.height) * toPixels),
    };
    ImageData captured;
    m_renderDevice->ReadPixels(captured, pixels);
    image = std::move(captured);
    m_capturing = false;
}

void GameAppBase::SetFullscreen(bool fullscreen)
{
    // Frames drawn while the surface changes size would show a torn layout.
    m_resizing = true;
    if (m_window)
        m_window->SetFullscreen(fullscreen);
    if (m_widgetManager)
        m_widgetManager->SetSize(m_width, m_height);
    m_resizing = false;
}

bool GameAppBase::IsFullscreen() const
{
    return m_window && m_window->IsFullscreen();
}

void GameAppBase::Deactivate()
{
    if (m_initialized)
        OnDeactivated();
}

void GameAppBase::SetCursorWidget(Widget* widget, const RectF& sourceRect, const PointI& hotSpot)
{
    if (widget) {
        m_cursorSourceRect = sourceRect.width != 0.0f ? sourceRect
                                                      : RectF { 0.0f, 0.0f, widget->GetWidth(), widget->GetHeight() };
        m_cursorHotSpot = hotSpot;
    }
    if (IsPointerAvailable()) {
        if (!m_cursorWidget && widget)
            m_windowPointer->Hide();
        else if (m_cursorWidget && !widget)
            m_windowPointer->Show();
    }
    m_cursorWidget = widget;
}

void GameAppBase::OnOrientationChanged(int orientation)
{
    m_orientationListeners.Notify([orientation](OrientationListener& listener) {
        listener.OnOrientationChanged(orientation);
    });
}

TokenPtr<InputListener> GameAppBase::AddInputListener(InputListener* listener)
{
    return m_inputListeners.AddListener(listener);
}

TokenPtr<OrientationListener> GameAppBase::AddOrientationListener(OrientationListener* listener)
{
    return m_orientationListeners.AddListener(listener);
}

TokenPtr<LogListener> GameAppBase::AddLogListener(LogListener* listener)
{
    return m_logListeners.AddListener(listener);
}

void GameAppBase::RemoveLogListener(LogListener* listener)
{
    // The listener's token stays with its holder; releasing it later finds
    // nothing to remove, and registering again detaches it.
    m_logListeners.RemoveListener(listener);
}

void GameAppBase::AddEventListener(EventListener* listener, const StringT<char>& name)
{
    m_eventBus->Subscribe(listener, name);
}

void GameAppBase::RemoveEventListener(EventListener* listener)
{
    m_eventBus->Unsubscribe(listener);
}

void GameAppBase::PostEvent(const StringT<char>& name, EventUserData* data)
{
    m_eventBus->Post(name, data);
}

void GameAppBase::RunOnMainThread(TaskCallable task, bool allowInline)
{
    if (allowInline && IsMainThread()) {
        task();
        return;
    }
    m_foregroundLoop->Post(std::move(task));
}

void GameAppBase::DispatchLog(const StringT<char>& text)
{
    if (m_deliveringLog && IsMainThread()) {
        m_deferredLogLines.push_back(text);
        return;
    }
    RunOnMainThread([this, line = text]() { DeliverLogLine(line); }, true);
}

void GameAppBase::DeliverLogLine(const StringT<char>& text)
{
    const bool outer = !m_deliveringLog;
    m_deliveringLog = true;
    m_logListeners.Notify([&text](LogListener& listener) { listener.OnLogLine(text); });
    if (outer)
        m_deliveringLog = false;
}

void GameAppBase::DispatchChar(int code)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnChar(code); });
}

void GameAppBase::DispatchKeyDown(int key)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnKeyDown(key); });
}

void GameAppBase::DispatchKeyUp(int key)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnKeyUp(key); });
}

void GameAppBase::DispatchMouseMove(int x, int y)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnMouseMove(x, y); });
}

void GameAppBase::DispatchMouseDown(int x, int y, int button)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnMouseDown(x, y, button); });
}

void GameAppBase::DispatchMouseUp(int x, int y, int button)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnMouseUp(x, y, button); });
}

void GameAppBase::DispatchMouseWheel(int notches)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnMouseWheel(notches); });
}

void GameAppBase::DispatchMouseEnter()
{
    m_inputListeners.Notify([](InputListener& listener) { listener.OnMouseEnter(); });
}

void GameAppBase::DispatchMouseLeave()
{
    m_inputListeners.Notify([](InputListener& listener) { listener.OnMouseLeave(); });
}

void GameAppBase::DispatchTouchBegin(int touchIndex, int x, int y)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnTouchBegin(touchIndex, x, y); });
}

void GameAppBase::DispatchTouchEnd(int touchIndex, int x, int y)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnTouchEnd(touchIndex, x, y); });
}

void GameAppBase::DispatchTouchMove(int touchIndex, int x, int y)
{
    m_inputListeners.Notify([=](InputListener& listener) { listener.OnTouchMove(touchIndex, x, y); });
}

int GameAppBase::GetPixelWidth() const
{
    // Looked up at each call: the platform may register its window after the
    // application exists.
    auto* window = static_cast<Window*>(ComponentContainer<Object>::Instance().Find(Window::StaticMetainfo()));
    return window ? window->GetWidth() : m_width;
}

bool GameAppBase::IsPointerAvailable() const
{
    return m_windowPointer && m_windowPointer->IsAvailable();
}

void GameAppBase::ShowSystemPointer(bool show)
{
    // A cursor widget stands in for the system pointer; it stays hidden then.
    if (m_cursorWidget || !m_windowPointer)
        return;
    if (show)
        m_windowPointer->Show();
    else
        m_windowPointer->Hide();
}

PointI GameAppBase::GetPointerPosition(bool clamp) const
{
    if (!m_windowPointer)
        return {};
    const PointF surface = m_windowPointer->GetPosition();
    int x = RoundToInt((surface.x - static_cast<float>(m_leftMargin) - static_cast<float>(m_originX)) * m_scaleX);
    int y = RoundToInt((surface.y - static_cast<float>(m_topMargin) - static_cast<float>(m_originY)) * m_scaleY);
    if (clamp) {
        if (x < 0)
            x = 0;
        else if (x > m_width - 1)
            x = m_width - 1;
        if (y < 0)
            y = 0;
        else if (y > m_height - 1)
            y = m_height - 1;
    }
    return { x, y };
}

void GameAppBase::SetLogicalSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void GameAppBase::SetViewOrigin(int x, int y)
{
    m_originX = x;
    m_originY = y;
}

void GameAppBase::SetSurfaceSize(int width, int height)
{
    m_surfaceWidth = width;
    m_surfaceHeight = height;
}

void GameAppBase::SetMargins(int left, int top)
{
    m_leftMargin = left;
    m_topMargin = top;
}

void GameAppBase::SetContentSize(int width, int height)
{
    m_contentWidth = width;
    m_contentHeight = height;
}

void GameAppBase::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
}

void GameAppBase::SetOwnedObject(std::unique_ptr<Object> object)
{
    m_ownedObject = std::move(object);
}

}
