#pragma once

#include "engine/core/Object.h"
#include "engine/text/StringT.h"

namespace Kest {

// The engine's view of the application window. A platform implements it and
// registers the instance in the engine service container, where the
// application finds it by its "Window" record. Everything the application
// calls has a harmless default, so a platform overrides only what it has;
// only the size operations have no sensible default.
class Window : public Object {
    KEST_METAINFO(Window, Object)
public:
    Window() = default;
    ~Window() override = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Stores the title, then tells the implementation through OnTitleChanged.
    virtual void SetTitle(const StringT<char16_t>& title);
    const StringT<char16_t>& GetTitle() const { return m_title; }

    // True for a window backed by a real platform window.
    virtual bool IsPlatformWindow() const { return false; }
    virtual void Show() {}
    virtual void Hide() {}

    virtual bool IsFullscreen() const { return false; }
    virtual void SetFullscreen(bool fullscreen) {}

    virtual void SetResizable(bool resizable) {}

    // The drawable size in pixels.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // A new drawable size in pixels, reported by the platform.
    virtual void SetSize(int width, int height) = 0;

    virtual void SetPosition(int x, int y) = 0;
    virtual int GetPositionX() const = 0;
    virtual int GetPositionY() const = 0;

    // Called by the application after every frame it has drawn.
    virtual void OnFrameEnd() {}
    // Called by the application's Initialize and Uninitialize.
    virtual void Initialize() {}
    virtual void Uninitialize() {}
    // Recomputes what depends on the drawable size.
    virtual void UpdateLayout() {}

    // Logical units per pixel: screen capture divides logical rectangles by it
    // to get pixel rectangles.
    float GetScaleFactor() const { return m_scaleFactor; }

protected:
    virtual void OnTitleChanged() {}

    void SetScaleFactor(float scale) { m_scaleFactor = scale; }

private:
    StringT<char16_t> m_title;
    float m_scaleFactor { 1.0f };
};

}
