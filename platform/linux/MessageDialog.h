#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kest {

// A modal message box with a row of buttons. The platform shows it with its
// own dialog; tests put a recorder in its place.
class MessageDialog {
public:
    struct Command {
        std::string label;
        // Runs when the player chooses the button; may show another dialog.
        std::function<void()> invoked;
    };

    virtual ~MessageDialog() = default;

    // Shows the commands as buttons in order; Enter chooses defaultIndex and
    // Escape cancelIndex. An implementation may return before the player
    // chooses; the chosen command's handler runs then.
    virtual void Show(const std::string& title, const std::string& content, std::vector<Command> commands,
                      int defaultIndex, int cancelIndex) = 0;
};

}
