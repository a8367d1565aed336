#pragma once

#include "engine/text/StringT.h"

#include <cstdint>

// Event-bus names of the application layer (purchases, store connection,
// social groups, advertising, statistics, activation by link, quick actions,
// progress restoration, game initialisation). Each constant's text equals its
// identifier; listeners compare names as text, so a copy of a name made
// elsewhere names the same event.
#define KEST_APP_EVENT_NAMES(X) \
    X(EVENT_INTERSTITIAL_REQUEST_SUCCESS) \
    X(EVENT_MYWORLD_GROUP_JOINED) \
    X(EVENT_ODNOKLASSNIKI_GROUP_JOINED) \
    X(EVENT_PRODUCT_INFO) \
    X(EVENT_PROGRESS_RESTORED) \
    X(EVENT_PROMOTIONAL_IN_APP_RECEIVED) \
    X(EVENT_PURCHASE_CANCEL) \
    X(EVENT_PURCHASE_FAIL) \
    X(EVENT_PURCHASE_START) \
    X(EVENT_PURCHASE_SUCCESS) \
    X(EVENT_QUICK_ACTION) \
    X(EVENT_SCHEMA_RECEIVED) \
    X(EVENT_SERVICE_BUTTON_PRESSED) \
    X(EVENT_SERVICE_WINDOW_OPENED) \
    X(EVENT_STATISTIC_CUSTOMEVENT) \
    X(EVENT_STORE_CONNECT_FAILED) \
    X(EVENT_STORE_CONNECT_SUCCEEDED) \
    X(EVENT_STORE_DISCONNECT_COMPLETED) \
    X(EVENT_VKONTAKTE_CONNECTED) \
    X(EVENT_VKONTAKTE_GROUP_JOINED) \
    X(EVENT_VKONTAKTE_USER_INFO_REQUESTED) \
    X(EVENT_GAME_INITIALIZED) \
    X(EVENT_GAME_DEINITIALIZED)

namespace Kest {

#define KEST_DECLARE_APP_EVENT(name) extern const StringT<char> name;
KEST_APP_EVENT_NAMES(KEST_DECLARE_APP_EVENT)
#undef KEST_DECLARE_APP_EVENT

// Every name above, in the same order.
extern const StringT<char>* const AppEventNames[];
extern const int32_t AppEventNameCount;

}
