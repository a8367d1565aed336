#pragma once

#include "engine/app/GameAppBase.h"
#include "platform/uwp/SoundPlayer.h"

#include <cstdint>
#include <memory>

namespace Kest {

class KeyboardWrapper;

// The game's application object. So far it carries only the services that
// widgets reach: the on-screen keyboard wrapper, the sound player for
// interface sounds, the cursor kind and the running time. While it lives it
// answers the widgets' cursor, sound and keyboard hooks (UIServices).
class MyGameApp : public GameAppBase {
public:
    // Cursor kinds: the default pointer, and the one shown over enabled buttons.
    static constexpr int CursorDefault = 1;
    static constexpr int CursorButton = 3;

    MyGameApp();
    ~MyGameApp() override;

    // The application when it is a MyGameApp, else null.
    static MyGameApp* Instance();

    KeyboardWrapper* GetKeyboardWrapper() const { return m_keyboardWrapper.get(); }
    SoundPlayer& GetSoundPlayer() { return m_soundPlayer; }
    // Only a kind different from the current one reaches the platform cursor.
    void SetCursor(int kind);
    int GetCursor() const { return m_cursor; }
    // Milliseconds since the application was initialised, as of the latest tick.
    uint32_t GetRunningTimeMs() const { return GetElapsedMilliseconds(); }
    // Asks for product icons drawn at three quarters of their size; off until
    // a setting turns it on.
    void SetSmallIcons(bool on) { m_smallIcons = on; }
    bool GetSmallIcons() const { return m_smallIcons; }

private:
    void InstallUIServices();
    void RemoveUIServices();

    std::unique_ptr<KeyboardWrapper> m_keyboardWrapper;
    SoundPlayer m_soundPlayer;
    int m_cursor { CursorDefault };
    bool m_smallIcons { false };
};

}
