#pragma once

#include <exception>
#include <string>

namespace Kest {

// The platform layer's services that the shell calls. Only what the shell
// needs is here; the crash context they feed belongs to the platform
// services area.

// Reports an exception caught inside a shell operation; the sender names
// the class and method ("OpenGLESPage::InitWindowSize"). Writes the report
// to the log and answers nothing: the caller goes on.
void ReportHandledException(const std::exception& exception, const char* sender);
// The same for an exception that nobody caught; the platform's default
// outcome (termination) follows.
void ReportUnhandledException(const std::string& type, const std::string& message);

// A protocol-activation address: acted on only for the program's own
// scheme ("thevesker"), whose link data goes to the attribution statistics.
// Answers whether the address was the program's own.
bool HandleLaunchUri(const std::string& uri);

// Renews the audio session after an activation change. The desktop's audio
// output follows the default device by itself, so there is nothing to renew.
void RefreshAudioSession();

// Tells the social-network bridge of the store-utilities component that the
// application launched.
void NotifySocialBridgeLaunched();

}

namespace Mobile {

// Logs "[Mobile]: Open URL '%s'." and opens the address in the browser;
// addresses other than absolute http, https and mailto URLs are refused
// (UrlLauncher).
void OpenUrl(const std::string& url);
// Switches the registered window between full screen and windowed.
void ToggleFullScreen();

}
