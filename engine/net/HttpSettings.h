#pragma once

#include "engine/text/StringT.h"

namespace Kest {

// Transport settings shared by every HTTP transfer of the program. Peer
// certificates are always checked; the authorities come from the system's
// store unless a CA bundle is set.
class HttpSettings {
public:
    // The PEM file of trusted authorities: KEST_CA_BUNDLE, else "ca_bundle" of
    // the settings file, else empty (the system's store), unless set here.
    static StringT<char> GetCaBundle();
    // An empty text goes back to the setting.
    static void SetCaBundle(const StringT<char>& path);

    // Whether downloads may use plain http to 127.0.0.1 (a local test server):
    // KEST_ALLOW_LOOPBACK_HTTP=1 or "allow_loopback_http=1" in the settings
    // file, unless set here. Off by default.
    static bool AllowsLoopbackHttp();
    static void SetAllowLoopbackHttp(bool allow);
    static void ResetAllowLoopbackHttp();

    // Puts the settings on a libcurl easy handle (CURL*); also initialises
    // libcurl once per process.
    static void Apply(void* curlHandle);
    static void InitializeCurl();
};

}
