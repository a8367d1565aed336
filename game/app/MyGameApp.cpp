#include "game/app/MyGameApp.h"

#include "engine/ui/UIServices.h"
#include "game/app/KeyboardWrapper.h"
#include "platform/uwp/SoftKeyboard.h"

namespace Kest {

MyGameApp::MyGameApp()
    : m_keyboardWrapper(std::make_unique<KeyboardWrapper>())
{
    InstallUIServices();
}

MyGameApp::~MyGameApp()
{
    // Before the wrapper and the sound player go: widgets torn down with the
    // application must no longer reach them.
    RemoveUIServices();
}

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

void MyGameApp::InstallUIServices()
{
    UIServices& services = UIServices::Get();
    services.setCursor = [this](UIServices::Cursor cursor) {
        SetCursor(cursor == UIServices::Cursor::Button ? CursorButton : CursorDefault);
    };
    services.playSound = [this](Sound* sound) { m_soundPlayer.Play(sound); };
    services.screenTextInput = [this]() -> ScreenTextInput* { return m_keyboardWrapper.get(); };
    services.showSoftKeyboard = [] { ShowSoftKeyboard(); };
    services.hideSoftKeyboard = [] { HideSoftKeyboard(); };
    services.setSoftKeyboardNumeric = [](bool numeric) { SetSoftKeyboardNumeric(numeric); };
}

void MyGameApp::RemoveUIServices()
{
    UIServices& services = UIServices::Get();
    services.setCursor = nullptr;
    services.playSound = nullptr;
    services.screenTextInput = nullptr;
    services.showSoftKeyboard = nullptr;
    services.hideSoftKeyboard = nullptr;
    services.setSoftKeyboardNumeric = nullptr;
}

}
