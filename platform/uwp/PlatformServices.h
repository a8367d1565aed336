#pragma once

#include "engine/text/StringT.h"

#include <cstdint>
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

namespace Kest {
class GameAppBase;
}

namespace Mobile {

// Logs "[Mobile]: Open URL '%s'." and opens the address in the browser;
// addresses other than absolute http, https and mailto URLs are refused
// (UrlLauncher).
void OpenUrl(const std::string& url);
// Switches the registered window between full screen and windowed.
void ToggleFullScreen();

// Device, system and network facts. Each asks the system again, except the
// device id (kept once not empty) and the video memory (queried once).
// The network state as the platform layer's kept probe sees it.
bool IsInternetAvailable();
// Whether the connection carrying the default route is anything but mobile
// broadband (a wired one counts); false without internet.
bool IsWifiConnection();
// 1 for the mobile device family, else 2.
int GetDeviceKind();
// Always 4 (landscape) here.
int GetScreenOrientation();
// "Windows": the servers know the program by the platform it was made for.
Kest::StringT<char> GetOsName();
// The kernel release as major.minor.build.revision, or "10".
Kest::StringT<char> GetOsVersion();
// Firmware maker, a space and product name; "OEM" for the firmware placeholder.
Kest::StringT<char> GetDeviceModel();
Kest::StringT<char> GetDeviceManufacturer();
// "xx-YY" from the user's message language, or "en".
Kest::StringT<char> GetLocaleName();
// Seconds since local midnight, 0 to 86399.
uint32_t GetLocalSecondsOfDay();
uint64_t GetFreeMemory();
uint64_t GetAppMemoryUsage();
uint64_t GetAppMemoryUsageLimit();
// Dedicated video + dedicated system + shared system memory of the first adapter.
uint64_t GetTotalVideoMemory();
// Dedicated video + dedicated system memory.
uint64_t GetDedicatedVideoMemory();
// MD5 of the publisher id, "-" and the EAS key, as 32 lowercase hexadecimal
// digits; empty when neither is known.
Kest::StringT<char> GetDeviceId();
// The machine's device GUID in registry form, "+", "vesker.uwpyr".
Kest::StringT<char> GetEasDeviceKey();
// The publisher-scoped machine identifier in lowercase hexadecimal.
Kest::StringT<char> GetPublisherSystemId();

// Where the assets are: the packaged archive and files (relative to the
// installed program) and the writable folders under the local folder, which
// end in "/" so that names are appended unchanged. The application is not used.
// "Assets/res.zip"
Kest::StringT<char> GetResourcesArchivePath(Kest::GameAppBase* application);
// The local folder, "/" once, "assets/".
Kest::StringT<char> GetAssetsFolderPath(Kest::GameAppBase* application);
// The local folder, "/" once, "downloads/".
Kest::StringT<char> GetDownloadsFolderPath(Kest::GameAppBase* application);
// "Assets/" and the name.
Kest::StringT<char> GetPackagedAssetPath(Kest::GameAppBase* application, const Kest::StringT<char>& name);
// The local folder with one trailing "/".
Kest::StringT<char> GetLocalFolderPath();

}
