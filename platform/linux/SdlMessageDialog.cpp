#include "platform/linux/SdlMessageDialog.h"

#include <SDL.h>

#include <cstdio>

namespace Kest {

void SdlMessageDialog::Show(const std::string& title, const std::string& content, std::vector<Command> commands,
                            int defaultIndex, int cancelIndex)
{
    m_queue.push_back({ title, content, std::move(commands), defaultIndex, cancelIndex });
    if (m_showing)
        return;
    m_showing = true;
    while (!m_queue.empty()) {
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        const int chosen = ShowBlocking(request);
        if (chosen >= 0 && chosen < static_cast<int>(request.commands.size()) && request.commands[chosen].invoked)
            request.commands[chosen].invoked();
    }
    m_showing = false;
}

int SdlMessageDialog::ShowBlocking(const Request& request) const
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 0; i < request.commands.size(); ++i) {
        SDL_MessageBoxButtonData button {};
        const int index = static_cast<int>(i);
        if (index == request.defaultIndex)
            button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (index == request.cancelIndex)
            button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        button.buttonid = index;
        button.text = request.commands[i].label.c_str();
        buttons.push_back(button);
    }
    SDL_MessageBoxData data {};
    data.flags = SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = m_parent;
    data.title = request.title.c_str();
    data.message = request.content.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        // No display to show it on: the text still reaches the player's terminal.
        std::fprintf(stderr, "%s\n%s\n", request.title.c_str(), request.content.c_str());
        return request.cancelIndex;
    }
    // Closing the box without a button counts as the cancel button.
    return chosen < 0 ? request.cancelIndex : chosen;
}

}
