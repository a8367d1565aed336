#pragma once

#include "engine/app/CommandLine.h"
#include "engine/core/AutoListenerList.h"
#include "engine/core/Geometry.h"
#include "engine/core/InputListener.h"
#include "engine/core/Log.h"
#include "engine/core/LogListener.h"
#include "engine/core/OrientationListener.h"
#include "engine/core/TaskCallable.h"
#include "engine/resources/ResourceManagerHost.h"
#include "engine/text/StringT.h"
#include "engine/ui/WidgetManagerHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kest {

class AudioInterface;
class Canvas;
class EventBus;
class EventListener;
class EventUserData;
class ForegroundLoop;
class ImageData;
class Object;
class RenderDevice;
class RenderTechniqueFactory;
class ResourceBase;
class ResourceManager;
class Widget;
class WidgetManager;
class Window;
class WindowPointer;

// The frame time of the latest tick in seconds (0.1 at most), for code that
// has no dt of its own.
float GetFrameTime();

// The base of the program's one application object. The platform layer
// registers its services in the engine service container (and its audio
// device factory), constructs the application (the constructing thread
// becomes the main thread), calls Initialize once, then every frame Tick and
// Draw, and finally Uninitialize before deleting it. The game's application
// class derives from it.
//
// While it lives it serves the seams of the layers beneath: it dispatches the
// log, hosts the resource and widget managers and makes them and its audio
// device the current ones, opens the game's files for engine/io and answers
// the render services.
//
// Everything here belongs to the main thread except RunOnMainThread and
// DispatchLog, which any thread may call.
class GameAppBase : public LogDispatcher, public ResourceManagerHost, public WidgetManagerHost {
public:
    // Makes the audio device of an application under construction; null (or
    // no factory) leaves the application without one.
    using AudioDeviceFactory = std::function<std::unique_ptr<AudioInterface>(GameAppBase& app)>;

    // The platform installs its factory at start-up, before the application
    // is constructed; an empty one removes it.
    static void SetAudioDeviceFactory(AudioDeviceFactory factory);

    GameAppBase();
    ~GameAppBase() override;
    GameAppBase(const GameAppBase&) = delete;
    GameAppBase& operator=(const GameAppBase&) = delete;

    // The application, or null before it is constructed and after it is destroyed.
    static GameAppBase* Instance();

    // Requests the exit with code 0. The platform polls IsExitRequested; the
    // request is never withdrawn.
    virtual void RequestExit() { RequestExit(0); }
    void RequestExit(int code);
    bool IsExitRequested() const override { return m_exitRequested; }
    int GetExitCode() const { return m_exitCode; }

    // One frame: runs the main-thread tasks, then the resource manager, the
    // widget manager and the audio device.
    virtual void Update(float dt);
    // Draws the widget tree and the letterbox bars. Nothing is drawn while
    // rendering is off, without a render device, while the second suspension
    // flag is set or while a full-screen switch is resizing.
    virtual void Draw();
    // Fills the bars of positive size with opaque black.
    virtual void DrawLetterbox(Canvas& canvas, const RectI& left, const RectI& right, const RectI& top,
                               const RectI& bottom);
    // Called by the rendering loop right after Draw.
    virtual void OnFrameDrawn() {}
    // Renders a frame without letterbox bars and reads back the rectangle
    // (logical units; a zero width or height means the whole logical screen).
    // The image stays empty when nothing can be captured.
    virtual void CaptureScreen(ImageData& image, const RectI& rect);
    virtual void SetFullscreen(bool fullscreen);
    // Raises OnDeactivated, but only between Initialize and Uninitialize.
    virtual void Deactivate();
    // A device kind number; 3 unless the game knows better.
    virtual int GetDeviceType() const { return 3; }
    // The resource manager reports every texture, animation or sound it created.
    void OnResourceCreated(ResourceBase* resource) override {}
    // Draws the widget in place of the system pointer (null: the system pointer
    // again). A source rectangle of zero width means the whole widget.
    virtual void SetCursorWidget(Widget* widget, const RectF& sourceRect, const PointI& hotSpot);
    virtual void Initialize();
    virtual void Uninitialize();
    // The window became hidden, visible, lost or gained the focus.
    virtual void OnDeactivated() {}
    virtual void OnActivated() {}
    virtual void OnFocusLost() {}
    virtual void OnFocusGained() {}
    // Reads the clock and calls Update with the frame time; the rendering loop
    // calls it once per frame before Draw.
    virtual void Tick();
    // Raised by platform code outside the base; empty here.
    virtual void OnPlatformHook() {}
    virtual void OnOrientationChanged(int orientation);

    bool IsFullscreen() const;
    bool IsInitialized() const { return m_initialized; }
    bool IsDrawing() const { return m_drawing; }
    bool IsCapturing() const { return m_capturing; }

    // Listener registration. Each returns the subscription token (null for a
    // null listener); registering a listener again keeps one entry and makes
    // the earlier token inert.
    [[nodiscard]] TokenPtr<InputListener> AddInputListener(InputListener* listener) override;
    [[nodiscard]] TokenPtr<OrientationListener> AddOrientationListener(OrientationListener* listener);
    [[nodiscard]] TokenPtr<LogListener> AddLogListener(LogListener* listener);
    // Ends a log listener's subscription without its token; releasing the
    // token afterwards does nothing.
    void RemoveLogListener(LogListener* listener);

    // The event bus.
    void AddEventListener(EventListener* listener, const StringT<char>& name);
    void RemoveEventListener(EventListener* listener);
    void PostEvent(const StringT<char>& name) { PostEvent(name, nullptr); }
    // The bus owns data from here on.
    void PostEvent(const StringT<char>& name, EventUserData* data);

    // Runs the task at once when called on the main thread with allowInline;
    // otherwise queues it for the start of the next Update, in posting order.
    void RunOnMainThread(TaskCallable task, bool allowInline) override;

    // Hands a log line to the log listeners (see Kest::Log).
    void DispatchLog(const StringT<char>& text) override;

    // Input forwarding: each walks the input listeners in registration order.
    void DispatchChar(int code);
    void DispatchKeyDown(int key);
    void DispatchKeyUp(int key);
    void DispatchMouseMove(int x, int y);
    void DispatchMouseDown(int x, int y, int button);
    void DispatchMouseUp(int x, int y, int button);
    void DispatchMouseWheel(int notches);
    void DispatchMouseEnter();
    void DispatchMouseLeave();
    void DispatchTouchBegin(int touchIndex, int x, int y);
    void DispatchTouchEnd(int touchIndex, int x, int y);
    void DispatchTouchMove(int touchIndex, int x, int y);

    // The system pointer.
    bool IsPointerAvailable() const;
    void ShowSystemPointer(bool show);
    // The pointer in logical units, rounded; with clamp kept inside the
    // logical screen. {0, 0} without a pointer service.
    PointI GetPointerPosition(bool clamp) const;

    // Services.
    ForegroundLoop* GetForegroundLoop() const { return m_foregroundLoop.get(); }
    EventBus* GetEventBus() const { return m_eventBus.get(); }
    WidgetManager* GetWidgetManager() const { return m_widgetManager.get(); }
    ResourceManager* GetResourceManager() const { return m_resourceManager.get(); }
    AudioInterface* GetAudioDevice() const { return m_audioDevice.get(); }
    Window* GetWindow() const { return m_window; }
    WindowPointer* GetWindowPointer() const { return m_windowPointer; }
    RenderDevice* GetRenderDevice() const { return m_renderDevice; }
    RenderTechniqueFactory* GetTechniqueFactory() const { return m_techniqueFactory; }
    CommandLine& GetCommandLine() { return m_commandLine; }
    const CommandLine& GetCommandLine() const { return m_commandLine; }

    // Milliseconds from Initialize to the latest tick; the engine timers read it.
    uint32_t GetElapsedMilliseconds() const override { return m_elapsedMilliseconds; }
    uint32_t GetStartTime() const { return m_startTime; }

    const StringT<char>& GetCompanyName() const { return m_companyName; }
    const StringT<char>& GetProductName() const { return m_productName; }
    const StringT<char>& GetLanguage() const { return m_language; }
    void SetCompanyName(const StringT<char>& name) { m_companyName = name; }
    void SetProductName(const StringT<char>& name) { m_productName = name; }
    void SetLanguage(const StringT<char>& language) { m_language = language; }
    const StringT<char>& GetAppDirectory() const { return m_appDirectory; }
    const StringT<char>& GetAppName() const { return m_appName; }

    // Screen geometry. The logical size is what drawing and layout use; the
    // surface, margins and content size are in surface units, and the scale
    // converts surface units into logical units.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The registered window's width in pixels, or the logical width without one.
    int GetPixelWidth() const override;
    void SetLogicalSize(int width, int height);
    PointI GetViewOrigin() const { return { m_originX, m_originY }; }
    void SetViewOrigin(int x, int y);
    int GetSurfaceWidth() const { return m_surfaceWidth; }
    int GetSurfaceHeight() const { return m_surfaceHeight; }
    void SetSurfaceSize(int width, int height);
    int GetLeftMargin() const override { return m_leftMargin; }
    int GetTopMargin() const override { return m_topMargin; }
    int GetRightMargin() const { return m_surfaceWidth - m_contentWidth - m_leftMargin; }
    int GetBottomMargin() const { return m_surfaceHeight - m_contentHeight - m_topMargin; }
    void SetMargins(int left, int top);
    int GetContentWidth() const { return m_contentWidth; }
    int GetContentHeight() const { return m_contentHeight; }
    void SetContentSize(int width, int height);
    float GetScaleX() const override { return m_scaleX; }
    float GetScaleY() const override { return m_scaleY; }
    void SetScale(float x, float y);

    // Suspension, set by the platform: while either flag is set the audio device
    // stays paused; while the second is set nothing is drawn.
    bool IsSuspended() const { return m_suspended; }
    void SetSuspended(bool suspended) { m_suspended = suspended; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    bool IsAudioPaused() const { return m_audioPaused; }

    // While set, Draw, DrawLetterbox and CaptureScreen do nothing and Update
    // skips the resource manager.
    bool IsRenderingDisabled() const { return m_renderingDisabled; }
    void SetRenderingDisabled(bool disabled) { m_renderingDisabled = disabled; }

    bool IsResizing() const { return m_resizing; }

    Widget* GetCursorWidget() const override { return m_cursorWidget; }
    const RectF& GetCursorSourceRect() const override { return m_cursorSourceRect; }
    const PointI& GetCursorHotSpot() const override { return m_cursorHotSpot; }

    // An object the game hands to the application to keep; deleted with it.
    Object* GetOwnedObject() const { return m_ownedObject.get(); }
    void SetOwnedObject(std::unique_ptr<Object> object);

protected:
    // The services the constructor creates; a subclass may replace them (null
    // removes one). Each also becomes, or stops being, the current one of its
    // layer.
    void SetAudioDevice(std::unique_ptr<AudioInterface> device);
    void SetResourceManager(std::unique_ptr<ResourceManager> manager);
    void SetWidgetManager(std::unique_ptr<WidgetManager> manager);

private:
    void DeliverLogLine(const StringT<char>& text);
    void InstallRenderServices();
    // Takes the application out of every seam of the lower layers.
    void LeaveSeams();

    StringT<char> m_companyName { "KestGames" };
    StringT<char> m_productName { "Product" };
    StringT<char> m_language { "english" };
    StringT<char> m_appDirectory;
    StringT<char> m_appName;

    int m_width { 800 };
    int m_height { 600 };
    int m_originX { 0 };
    int m_originY { 0 };
    int m_surfaceWidth { 0 };
    int m_surfaceHeight { 0 };
    int m_leftMargin { 0 };
    int m_topMargin { 0 };
    int m_contentWidth { 0 };
    int m_contentHeight { 0 };
    float m_scaleX { 1.0f };
    float m_scaleY { 1.0f };

    bool m_suspended { false };
    bool m_hidden { false };
    bool m_resizing { false };

    uint32_t m_elapsedMilliseconds { 0 };
    // The clock reading of the previous tick, valid once a tick has run.
    uint32_t m_previousTick { 0 };
    bool m_hasTicked { false };

    Widget* m_cursorWidget { nullptr };
    RectF m_cursorSourceRect;
    PointI m_cursorHotSpot;
    bool m_capturing { false };
    std::unique_ptr<Object> m_ownedObject;

    int m_exitCode { 0 };
    uint32_t m_startTime { 0 };
    bool m_drawing { false };
    bool m_exitRequested { false };
    bool m_audioPaused { false };
    bool m_initialized { false };
    bool m_renderingDisabled { false };
    // Set while log listeners run on the main thread. A line they log
    // themselves waits in the deferred list for the next Update: delivering it
    // at once, or through the task queue (which runs what its tasks post in
    // the same pass), would never end for a listener that logs.
    bool m_deliveringLog { false };
    std::vector<StringT<char>> m_deferredLogLines;

    CommandLine m_commandLine;

    Window* m_window { nullptr };
    WindowPointer* m_windowPointer { nullptr };
    RenderDevice* m_renderDevice { nullptr };
    RenderTechniqueFactory* m_techniqueFactory { nullptr };

    AutoListenerList<OrientationListener> m_orientationListeners;
    AutoListenerList<LogListener> m_logListeners;
    AutoListenerList<InputListener> m_inputListeners;

    std::unique_ptr<ForegroundLoop> m_foregroundLoop;
    std::unique_ptr<EventBus> m_eventBus;
    std::unique_ptr<AudioInterface> m_audioDevice;
    std::unique_ptr<ResourceManager> m_resourceManager;
    std::unique_ptr<WidgetManager> m_widgetManager;
};

}
