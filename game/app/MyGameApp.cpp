#include "game/app/MyGameApp.h"

#include "game/app/KeyboardWrapper.h"

namespace Kest {

MyGameApp::MyGameApp()
    : m_keyboardWrapper(std::make_unique<KeyboardWrapper>())
{
}

MyGameApp::~MyGameApp() = default;

MyGameApp* MyGameApp::Instance()
{
    return dynamic_cast<MyGameApp*>(GameAppBase::Instance());
}

void MyGameApp::SetCursor(int kind)
{
    if (kind == m_cursor)
        return;
    // The platform pointer has a single look so far; the kind is kept for it.
    m_cursor = kind;
}

}
