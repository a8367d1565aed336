#pragma once

#include <string>

namespace Kest {

// The system clipboard's text, UTF-8. Needs the video subsystem (a window).
struct Clipboard {
    static bool SetText(const std::string& text);
    // Empty when the clipboard holds no text.
    static std::string GetText();
};

}
