#include "platform/uwp/Win10ApplicationState.h"

#include "engine/app/GameAppBase.h"
#include "engine/locale/Localization.h"
#include "platform/linux/Application.h"
#include "platform/uwp/PlatformServices.h"
#include "platform/uwp/SentryWrapper.h"

#include <cstdlib>

namespace TheVesker_WindowsStore {

namespace {

// The longest locale name the system hands out, terminator included.
constexpr size_t LocaleNameMaxLength = 85;

}

Win10ApplicationState::Win10ApplicationState(Win10ApplicationStateAggregator& aggregator)
    : m_tiles(std::make_unique<Win10Tiles>())
{
    m_token = aggregator.AddListener(this);
}

Win10ApplicationState::~Win10ApplicationState() = default;

std::string Win10ApplicationState::GetUserDefaultLocaleName()
{
    // The locale the player's messages are shown in, as the C library
    // chooses it: "de_DE.UTF-8@euro" becomes "de-DE".
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale.empty() || locale == "C" || locale == "POSIX")
            break;
        for (char& c : locale) {
            if (c == '_')
                c = '-';
        }
        if (locale.size() >= LocaleNameMaxLength)
            break;
        return locale;
    }
    return "en";
}

void Win10ApplicationState::Start()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app || (m_state != Created && m_state != Exited) || app->IsInitialized())
        return;
    const std::string locale = GetUserDefaultLocaleName();
    app->SetLanguage(Kest::LanguageFromLocale(Kest::StringT<char>(locale.c_str())));
    app->Initialize();
    m_tiles->Init();
    m_state = Started;
}

void Win10ApplicationState::TilesToForeground()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (m_tilesInBackground && app && app->IsInitialized()) {
        m_tiles->ToForeground();
        m_tilesInBackground = false;
    }
}

void Win10ApplicationState::TilesToBackground()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!m_tilesInBackground && app && app->IsInitialized()) {
        m_tiles->Produce();
        m_tilesInBackground = true;
    }
}

void Win10ApplicationState::OnVisible()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app || m_state == Created || m_state == Visible || m_state == Exited)
        return;
    TilesToForeground();
    m_state = Visible;
    app->OnActivated();
}

void Win10ApplicationState::OnHidden()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app || m_state == Created || m_state == Hidden || m_state == Exited)
        return;
    TilesToBackground();
    m_state = Hidden;
    app->OnDeactivated();
}

void Win10ApplicationState::OnActivated()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app || m_state == Created || m_state == Exited)
        return;
    TilesToForeground();
    Kest::RefreshAudioSession();
    app->OnFocusGained();
}

void Win10ApplicationState::OnDeactivated()
{
    Kest::GameAppBase* app = Kest::GameAppBase::Instance();
    if (!app || m_state == Created || m_state == Exited)
        return;
    TilesToBackground();
    Kest::RefreshAudioSession();
    app->OnFocusLost();
}

void Win10ApplicationState::OnExit()
{
    if (!Kest::GameAppBase::Instance() || m_state == Exited)
        return;
    OnDeactivated();
    OnHidden();
    m_state = Exited;
    SentryWrapper& sentry = SentryWrapper::Instance();
    if (sentry.IsOpen())
        sentry.Close();
    if (m_exitApplication)
        m_exitApplication();
    else if (Kest::Application* application = Kest::Application::Current())
        application->Exit();
}

}
