#pragma once

#include <string>

namespace Kest {

// The system clipboard's text, UTF-8. The process uses one clipboard, the
// system's unless a test installed its own.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // False when the text could not be placed.
    virtual bool SetText(const std::string& text) = 0;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() = 0;

    // The clipboard in use: the installed one, else the system's.
    static Clipboard& Current();
    // Installs a clipboard (tests); null restores the system's. The caller
    // keeps ownership and uninstalls it before it goes.
    static void Install(Clipboard* clipboard);
};

}
