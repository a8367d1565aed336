#include "platform/linux/SdlClipboard.h"

#include <SDL.h>

namespace Kest {

bool SdlClipboard::SetText(const std::string& text)
{
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlClipboard::GetText()
{
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}
