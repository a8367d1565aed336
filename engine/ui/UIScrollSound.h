#pragma once

#include "engine/core/Token.h"
#include "engine/ui/ScrollControllerListener.h"
#include "engine/ui/ScrollWidgetInterface.h"
#include "engine/ui/UIWidget.h"

#include <functional>

namespace Kest {

// Plays "FirstScrollSound" once, on the first user scroll of a scroll view.
class UIScrollSound : public UIWidget, public ScrollWidgetInterface, public ScrollControllerListener {
    KEST_METAINFO(UIScrollSound, UIWidget)
public:
    // Looks the sound resource up by name and plays it through the
    // application's sound player; a missing resource plays nothing. The game
    // installs it once its sound player exists; while none is installed the
    // sound waits for a later scroll.
    using SoundPlayerHook = std::function<void(const StringT<char>& soundName)>;

    UIScrollSound() = default;
    ~UIScrollSound() override;

    void ApplyCustomProperties(const JsonArrayCollection& properties) override;

    void SetScrollController(ScrollController* controller) override;

    void OnPositionChanged(float oldX, float oldY, float newX, float newY, int kind) override;
    void OnControllerDestroyed() override { m_controller = nullptr; }

    const StringT<char>& GetFirstScrollSound() const { return m_firstScrollSound; }
    void SetFirstScrollSound(const StringT<char>& name) { m_firstScrollSound = name; }

    // Empty uninstalls.
    static void SetSoundPlayer(SoundPlayerHook hook);
    static bool HasSoundPlayer();

private:
    StringT<char> m_firstScrollSound;
    ScrollController* m_controller { nullptr };
    TokenPtr<ScrollControllerListener> m_controllerToken;
};

}
