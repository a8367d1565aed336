#pragma once

namespace Kest {
class UiElement;
class Win10Window;
}

namespace TheVesker_WindowsStore {

// The in-app web view over two page elements. The platform services area
// owns what it shows; the page only makes it, hands it the engine window and
// disposes it.
class Win10WebView {
public:
    Win10WebView(Kest::UiElement* panel, Kest::UiElement* element)
        : m_panel(panel)
        , m_element(element)
    {
    }

    void SetWindow(Kest::Win10Window* window) { m_window = window; }
    Kest::Win10Window* GetWindow() const { return m_window; }
    void Dispose()
    {
        m_panel = nullptr;
        m_element = nullptr;
        m_window = nullptr;
    }

private:
    Kest::UiElement* m_panel { nullptr };
    Kest::UiElement* m_element { nullptr };
    Kest::Win10Window* m_window { nullptr };
};

}
