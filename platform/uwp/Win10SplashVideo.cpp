#include "platform/uwp/Win10SplashVideo.h"

#include "platform/linux/MediaElement.h"
#include "platform/linux/Panel.h"

#include <algorithm>

namespace TheVesker_WindowsStore {

Win10SplashVideo::Win10SplashVideo(Kest::Panel* panel, Kest::MediaElement* mediaElement,
                                   Kest::UiElement* sizeElement)
    : m_mediaElement(mediaElement)
    , m_sizeElement(sizeElement)
    , m_panel(panel)
{
    if (m_mediaElement) {
        m_subscribedElement = m_mediaElement;
        m_endedToken = m_mediaElement->MediaEnded.Add([this]() { OnMediaEnded(); });
        m_failedToken = m_mediaElement->MediaFailed.Add([this]() { OnMediaFailed(); });
        m_tappedToken = m_mediaElement->Tapped.Add([this]() { OnTapped(); });
    }
    if (m_sizeElement)
        m_sizeToken = m_sizeElement->SizeChanged.Add([this](float w, float h) { OnSizeChanged(w, h); });
}

Win10SplashVideo::~Win10SplashVideo()
{
    Dispose();
}

void Win10SplashVideo::Unsubscribe()
{
    if (m_subscribedElement) {
        m_subscribedElement->MediaEnded.Remove(m_endedToken);
        m_subscribedElement->MediaFailed.Remove(m_failedToken);
        m_subscribedElement->Tapped.Remove(m_tappedToken);
        m_subscribedElement = nullptr;
    }
    if (m_sizeElement)
        m_sizeElement->SizeChanged.Remove(m_sizeToken);
}

void Win10SplashVideo::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    Unsubscribe();
    m_panel = nullptr;
    m_sizeElement = nullptr;
    m_mediaElement = nullptr;
    Finished.Clear();
}

bool Win10SplashVideo::Play()
{
    if (m_playing || m_finished || !m_mediaElement)
        return false;
    m_mediaElement->SetAutoPlay(true);
    m_mediaElement->Play();
    m_playing = true;
    return true;
}

void Win10SplashVideo::OnMediaEnded()
{
    if (m_playing && !m_finished)
        Finish();
}

void Win10SplashVideo::OnTapped()
{
    if (m_tapToSkip && m_playing && !m_finished)
        Finish();
}

void Win10SplashVideo::OnSizeChanged(float width, float height)
{
    if (!m_playing || height <= 0.0f)
        return;
    if (width / height < 1.0f && !m_finished)
        Finish();
}

void Win10SplashVideo::Finish()
{
    m_playing = false;
    m_finished = true;
    RemoveVideo();
    Finished.Raise();
}

void Win10SplashVideo::RemoveVideo()
{
    if (!m_panel || !m_mediaElement)
        return;
    m_mediaElement->SetVisibility(Kest::UiElement::Visibility::Collapsed);
    m_mediaElement->Stop();
    m_mediaElement->RemoveAllEffects();
    auto& children = m_panel->Children();
    auto it = std::find(children.begin(), children.end(), static_cast<Kest::UiElement*>(m_mediaElement));
    if (it != children.end()) {
        children.erase(it);
        m_mediaElement->Close();
        m_mediaElement = nullptr;
    }
}

}
