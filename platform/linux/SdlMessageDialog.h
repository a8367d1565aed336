#pragma once

#include "platform/linux/MessageDialog.h"

#include <deque>

struct SDL_Window;

namespace Kest {

// Message dialogs through SDL's message box. SDL's box blocks until a button
// is chosen; a dialog shown from a button's handler (a dialog that comes back
// after its "SUPPORT" button) is queued and shown by the outer call once the
// handler returns, so repeated choices never nest calls.
class SdlMessageDialog : public MessageDialog {
public:
    // The parent window may be null.
    explicit SdlMessageDialog(SDL_Window* parent = nullptr) : m_parent(parent) {}

    void Show(const std::string& title, const std::string& content, std::vector<Command> commands,
              int defaultIndex, int cancelIndex) override;

private:
    struct Request {
        std::string title;
        std::string content;
        std::vector<Command> commands;
        int defaultIndex { 0 };
        int cancelIndex { 0 };
    };

    // The index of the chosen command, or -1 when the box could not be shown.
    int ShowBlocking(const Request& request) const;

    SDL_Window* m_parent { nullptr };
    std::deque<Request> m_queue;
    bool m_showing { false };
};

}
