#include "engine/app/Window.h"

namespace Kest {

void Window::SetTitle(const StringT<char16_t>& title)
{
    m_title = title;
    OnTitleChanged();
}

}
