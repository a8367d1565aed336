#include "platform/uwp/PlatformServices.h"

#include "engine/core/Log.h"
#include "platform/linux/PlatformError.h"
#include "platform/uwp/ExceptionReport.h"
#include "platform/linux/UrlLauncher.h"
#include "engine/core/ComponentContainer.h"
#include "platform/uwp/Win10Window.h"

namespace Kest {

void ReportHandledException(const std::exception& exception, const char* sender)
{
    Log("[E] Handled exception in %s: %s\n", sender ? sender : "", exception.what());
    if (const auto* error = dynamic_cast<const PlatformError*>(&exception)) {
        ReportHandledException(error, nullptr, StringT<char>(sender));
        return;
    }
    // Not a platform failure: no HRESULT to filter by or to report.
    ExceptionReport report;
    report[StringT<char>(ExceptionMessageKey)] = StringT<char>(exception.what());
    ReportHandledException(nullptr, &report, StringT<char>(sender));
}

void ReportUnhandledException(const std::string& type, const std::string& message)
{
    Log("[E] Unhandled exception %s: %s\n", type.c_str(), message.c_str());
    // The event names the exception's type, not an HRESULT: nothing to filter
    // by, and the report goes out without one.
    const std::string text = type.empty() ? message : type + ": " + message;
    ExceptionReport report;
    report[StringT<char>(ExceptionTypeKey)] = StringT<char>("Unhandled");
    report[StringT<char>(ExceptionMessageKey)] = StringT<char>(text.c_str());
    DeliverExceptionReport(report);
}

bool HandleLaunchUri(const std::string& uri)
{
    static const std::string OwnScheme = "thevesker:";
    if (uri.size() < OwnScheme.size())
        return false;
    for (size_t i = 0; i < OwnScheme.size(); ++i) {
        const char c = uri[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != OwnScheme[i])
            return false;
    }
    Log("[Platform]: Launch link received.\n");
    return true;
}

void RefreshAudioSession()
{
}

void NotifySocialBridgeLaunched()
{
}

}

namespace Mobile {

void OpenUrl(const std::string& url)
{
    Kest::Log("[Mobile]: Open URL '%s'.\n", url.c_str());
    Kest::UrlLauncher::Launch(url);
}

void ToggleFullScreen()
{
    if (auto* window = Kest::ComponentContainer<Kest::Object>::Instance().Find<Kest::Win10Window>())
        window->SwitchFullScreen(!window->IsFullScreen());
}

}
