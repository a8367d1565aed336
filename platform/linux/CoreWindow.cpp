#include "platform/linux/CoreWindow.h"

#include "engine/core/Log.h"
#include "platform/linux/ApplicationView.h"
#include "platform/linux/PlatformTextBox.h"
#include "platform/linux/VirtualKeys.h"

#include <SDL.h>

#include <cmath>

namespace Kest {

namespace {

CoreWindow* g_current = nullptr;

// The id the mouse carries as a pointer; touch contacts carry their own.
constexpr uint32_t MousePointerId = 1;

std::u16string ToUtf16(const char* utf8)
{
    std::u16string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    while (*bytes) {
        uint32_t code = 0xFFFD;
        int length = 1;
        if (bytes[0] < 0x80) {
            code = bytes[0];
        } else if ((bytes[0] & 0xE0) == 0xC0 && (bytes[1] & 0xC0) == 0x80) {
            code = ((bytes[0] & 0x1Fu) << 6) | (bytes[1] & 0x3Fu);
            length = 2;
        } else if ((bytes[0] & 0xF0) == 0xE0 && (bytes[1] & 0xC0) == 0x80 && (bytes[2] & 0xC0) == 0x80) {
            code = ((bytes[0] & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
            length = 3;
        } else if ((bytes[0] & 0xF8) == 0xF0 && (bytes[1] & 0xC0) == 0x80 && (bytes[2] & 0xC0) == 0x80
                   && (bytes[3] & 0xC0) == 0x80) {
            code = ((bytes[0] & 0x07u) << 18) | ((bytes[1] & 0x3Fu) << 12) | ((bytes[2] & 0x3Fu) << 6)
                | (bytes[3] & 0x3Fu);
            length = 4;
        }
        bytes += length;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

}

CoreWindow::CoreWindow(const Options& options)
    : m_options(options)
    , m_title(options.title)
    , m_width(options.width)
    , m_height(options.height)
{
    if (options.createWindow) {
        // Touch contacts are read as touch; SDL's mouse copies of them would
        // arrive a second time as mouse input.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window)
            Log("[CoreWindow]: Can't create the window: %s\n", SDL_GetError());
        else
            SDL_GetWindowSize(m_window, &m_width, &m_height);
    }
    g_current = this;
}

CoreWindow::~CoreWindow()
{
    std::lock_guard<std::mutex> lock(m_sourcesMutex);
    for (auto& weak : m_pointerSources) {
        if (auto source = weak.lock())
            source->Quit();
    }
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (g_current == this)
        g_current = nullptr;
}

CoreWindow* CoreWindow::GetForCurrentThread()
{
    return g_current;
}

void CoreWindow::Activate()
{
    const bool fullScreen
        = ApplicationView::GetPreferredLaunchWindowingMode() == ApplicationView::WindowingMode::FullScreen;
    if (m_window) {
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
    }
    if (fullScreen)
        TryEnterFullScreenMode();
    SetVisible(true);
}

double CoreWindow::GetRawPixelsPerViewPixel() const
{
    if (!m_window)
        return 1.0;
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    SDL_GetWindowSizeInPixels(m_window, &pixelWidth, &pixelHeight);
    return width > 0 && pixelWidth > 0 ? static_cast<double>(pixelWidth) / width : 1.0;
}

void CoreWindow::SetTitle(const std::string& title)
{
    m_title = title;
    if (m_window)
        SDL_SetWindowTitle(m_window, title.c_str());
}

bool CoreWindow::IsFullScreenMode() const
{
    if (m_window)
        return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    return m_fullScreen;
}

bool CoreWindow::TryEnterFullScreenMode()
{
    if (m_window && SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log("[CoreWindow]: Can't enter full screen: %s\n", SDL_GetError());
        return false;
    }
    m_fullScreen = true;
    return true;
}

void CoreWindow::ExitFullScreenMode()
{
    if (m_window)
        SDL_SetWindowFullscreen(m_window, 0);
    m_fullScreen = false;
}

void CoreWindow::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void CoreWindow::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    VisibilityChanged.Raise(visible);
}

PlatformTextBox* CoreWindow::FocusedTextTarget() const
{
    return m_textTarget && m_textTarget->HasFocus() ? m_textTarget : nullptr;
}

void CoreWindow::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        Closed.Raise();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        Suspending.Raise();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Resuming.Raise();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
        HandleKey(event, false);
        break;
    case SDL_KEYUP:
        HandleKey(event, true);
        break;
    case SDL_TEXTINPUT:
        HandleText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        HandleComposition(event.edit.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        const uint32_t bit = SDL_BUTTON(event.button.button);
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        m_mouseButtons = pressed ? (m_mouseButtons | bit) : (m_mouseButtons & ~bit);
        PostPointer(pressed ? IndependentInputSource::Kind::Pressed : IndependentInputSource::Kind::Released,
                    MousePoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                               m_mouseButtons));
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        PostPointer(IndependentInputSource::Kind::Moved,
                    MousePoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                               m_mouseButtons));
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        PointerPoint point = MousePoint(static_cast<float>(event.wheel.mouseX),
                                        static_cast<float>(event.wheel.mouseY), m_mouseButtons);
        const int direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        if (event.wheel.preciseY != 0.0f) {
            point.mouseWheelDelta = static_cast<int32_t>(std::lround(event.wheel.preciseY * 120.0f)) * direction;
            PostPointer(IndependentInputSource::Kind::WheelChanged, point);
        }
        if (event.wheel.preciseX != 0.0f) {
            point.mouseWheelDelta = static_cast<int32_t>(std::lround(event.wheel.preciseX * 120.0f)) * direction;
            point.isHorizontalMouseWheel = true;
            PostPointer(IndependentInputSource::Kind::WheelChanged, point);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        PointerPoint point;
        point.deviceType = PointerDeviceType::Touch;
        point.pointerId = static_cast<uint32_t>(event.tfinger.fingerId);
        point.x = event.tfinger.x * static_cast<float>(m_width);
        point.y = event.tfinger.y * static_cast<float>(m_height);
        point.isLeftButtonPressed = event.type != SDL_FINGERUP;
        const auto kind = event.type == SDL_FINGERDOWN ? IndependentInputSource::Kind::Pressed
            : event.type == SDL_FINGERUP               ? IndependentInputSource::Kind::Released
                                                       : IndependentInputSource::Kind::Moved;
        PostPointer(kind, point);
        break;
    }
    default:
        break;
    }
}

void CoreWindow::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        SetVisible(true);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        SetVisible(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.window.data1 != m_width || event.window.data2 != m_height) {
            m_width = event.window.data1;
            m_height = event.window.data2;
            SizeChanged.Raise(m_width, m_height);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Activated.Raise(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Activated.Raise(true);
        break;
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        PostPointer(event.window.event == SDL_WINDOWEVENT_ENTER ? IndependentInputSource::Kind::Entered
                                                                : IndependentInputSource::Kind::Exited,
                    MousePoint(static_cast<float>(x), static_cast<float>(y), m_mouseButtons));
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        Closed.Raise();
        break;
    default:
        break;
    }
}

void CoreWindow::HandleKey(const SDL_Event& event, bool released)
{
    const int virtualKey = VirtualKeys::FromSdlKey(event.key.keysym.sym);
    if (virtualKey == 0)
        return;
    if (released)
        KeyUp.Raise(virtualKey);
    else
        KeyDown.Raise(virtualKey);
    if (PlatformTextBox* box = FocusedTextTarget())
        box->OnKey(virtualKey, released);
    // The keys that type a control character report it as a character too;
    // SDL's text input never carries them.
    if (!released) {
        if (const uint32_t code = VirtualKeys::ControlCharacter(virtualKey))
            CharacterReceived.Raise(code);
    }
}

void CoreWindow::HandleText(const char* utf8)
{
    const std::u16string text = ToUtf16(utf8);
    for (char16_t unit : text)
        CharacterReceived.Raise(unit);
    if (PlatformTextBox* box = FocusedTextTarget())
        box->OnTextInput(text);
}

void CoreWindow::HandleComposition(const char* utf8)
{
    if (PlatformTextBox* box = FocusedTextTarget())
        box->OnTextEditing(ToUtf16(utf8));
}

PointerPoint CoreWindow::MousePoint(float x, float y, uint32_t buttons) const
{
    PointerPoint point;
    point.x = x;
    point.y = y;
    point.pointerId = MousePointerId;
    point.deviceType = PointerDeviceType::Mouse;
    point.isLeftButtonPressed = (buttons & SDL_BUTTON_LMASK) != 0;
    point.isRightButtonPressed = (buttons & SDL_BUTTON_RMASK) != 0;
    point.isMiddleButtonPressed = (buttons & SDL_BUTTON_MMASK) != 0;
    return point;
}

void CoreWindow::PostPointer(IndependentInputSource::Kind kind, const PointerPoint& point)
{
    std::lock_guard<std::mutex> lock(m_sourcesMutex);
    std::erase_if(m_pointerSources, [](const std::weak_ptr<IndependentInputSource>& weak) { return weak.expired(); });
    for (auto& weak : m_pointerSources) {
        if (auto source = weak.lock())
            source->Post(kind, point);
    }
}

std::shared_ptr<IndependentInputSource> CoreWindow::CreateIndependentInputSource()
{
    auto source = std::make_shared<IndependentInputSource>();
    std::lock_guard<std::mutex> lock(m_sourcesMutex);
    m_pointerSources.push_back(source);
    return source;
}

}
