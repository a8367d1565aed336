#pragma once

#include "platform/linux/UiElement.h"

#include <string>

namespace Kest {

// A video player element. This platform has no video decoder: playing
// reports a failure, as a player does for a file it cannot open, and it does
// so later, through the element's dispatcher, as players report their
// outcomes. Without a dispatcher the failure is raised at once.
class MediaElement : public UiElement {
public:
    const std::string& GetSource() const { return m_source; }
    void SetSource(std::string source) { m_source = std::move(source); }
    bool GetAutoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }

    void Play();
    void Stop() { m_stopped = true; }
    void RemoveAllEffects() {}
    void Close() { m_closed = true; }
    bool IsStopped() const { return m_stopped; }
    bool IsClosed() const { return m_closed; }

    PlatformEvent<> MediaEnded;
    PlatformEvent<> MediaFailed;
    PlatformEvent<> Tapped;

private:
    std::string m_source;
    bool m_autoPlay { false };
    bool m_stopped { false };
    bool m_closed { false };
};

}
