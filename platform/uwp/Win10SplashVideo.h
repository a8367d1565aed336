#pragma once

#include "platform/linux/PlatformEvent.h"

#include <cstdint>

namespace Kest {
class MediaElement;
class Panel;
class UiElement;
}

namespace TheVesker_WindowsStore {

// Plays the splash video over the game in a media element of the page and
// ends it when the video ends or fails, when the player taps it, or when the
// page turns taller than wide; then it removes the element from its panel
// and raises Finished, once.
class Win10SplashVideo {
public:
    // Any of the three may be null.
    Win10SplashVideo(Kest::Panel* panel, Kest::MediaElement* mediaElement, Kest::UiElement* sizeElement);
    ~Win10SplashVideo();
    Win10SplashVideo(const Win10SplashVideo&) = delete;
    Win10SplashVideo& operator=(const Win10SplashVideo&) = delete;

    // False when already playing, already finished or without a media element.
    bool Play();
    void Dispose();

    bool IsPlaying() const { return m_playing; }
    bool IsFinished() const { return m_finished; }

    // The event handlers.
    void OnMediaEnded();
    void OnMediaFailed() { OnMediaEnded(); }
    void OnTapped();
    void OnSizeChanged(float width, float height);

    Kest::PlatformEvent<> Finished;

private:
    void Finish();
    void RemoveVideo();
    void Unsubscribe();

    bool m_playing { false };
    bool m_finished { false };
    bool m_tapToSkip { true };
    Kest::MediaElement* m_mediaElement { nullptr };
    Kest::UiElement* m_sizeElement { nullptr };
    Kest::Panel* m_panel { nullptr };
    bool m_disposed { false };
    int64_t m_endedToken { 0 };
    int64_t m_failedToken { 0 };
    int64_t m_tappedToken { 0 };
    int64_t m_sizeToken { 0 };
    // The media element's events are left when it is removed; the element
    // itself lives on with the page.
    Kest::MediaElement* m_subscribedElement { nullptr };
};

}
