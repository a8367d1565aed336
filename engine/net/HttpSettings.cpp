#include "engine/net/HttpSettings.h"

#include "engine/io/ProtectedFileSettings.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Kest {

namespace {

std::mutex g_mutex;
StringT<char> g_caBundle;
std::optional<bool> g_allowLoopbackHttp;

StringT<char> SettingValue(const char* environment, const char* key)
{
    if (const char* value = std::getenv(environment); value && *value)
        return StringT<char>(value);
    StringT<char> value;
    const StringT<char> path = GetSettingsFilePath();
    if (!path.empty() && ReadSettingsValue(path, key, value))
        return value;
    return StringT<char>();
}

}

StringT<char> HttpSettings::GetCaBundle()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_caBundle.empty())
            return g_caBundle;
    }
    return SettingValue("KEST_CA_BUNDLE", "ca_bundle");
}

void HttpSettings::SetCaBundle(const StringT<char>& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_caBundle = path;
}

bool HttpSettings::AllowsLoopbackHttp()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_allowLoopbackHttp)
            return *g_allowLoopbackHttp;
    }
    return SettingValue("KEST_ALLOW_LOOPBACK_HTTP", "allow_loopback_http") == "1";
}

void HttpSettings::SetAllowLoopbackHttp(bool allow)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_allowLoopbackHttp = allow;
}

void HttpSettings::ResetAllowLoopbackHttp()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_allowLoopbackHttp.reset();
}

void HttpSettings::InitializeCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void HttpSettings::Apply(void* curlHandle)
{
    InitializeCurl();
    CURL* curl = static_cast<CURL*>(curlHandle);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Transfers run on worker threads; signals must not interrupt them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const StringT<char> bundle = GetCaBundle();
    if (!bundle.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, bundle.c_str());
}

}
