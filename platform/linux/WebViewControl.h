#pragma once

#include <string>

namespace Kest {

// A web page shown inside the game window, over the game's drawing.
class WebViewControl {
public:
    // Window units.
    struct Rect {
        float x { 0 };
        float y { 0 };
        float width { 0 };
        float height { 0 };
    };

    virtual ~WebViewControl() = default;

    // False when the text is no absolute URL the control can load.
    virtual bool Navigate(const std::string& url) = 0;
    virtual void NavigateToString(const std::string& html) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Place(const Rect& rect) = 0;
};

}
