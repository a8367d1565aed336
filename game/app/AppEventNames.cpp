#include "game/app/AppEventNames.h"

namespace Kest {

#define KEST_DEFINE_APP_EVENT(name) const StringT<char> name(#name);
KEST_APP_EVENT_NAMES(KEST_DEFINE_APP_EVENT)
#undef KEST_DEFINE_APP_EVENT

#define KEST_LIST_APP_EVENT(name) &name,
const StringT<char>* const AppEventNames[] = { KEST_APP_EVENT_NAMES(KEST_LIST_APP_EVENT) };
#undef KEST_LIST_APP_EVENT

const int32_t AppEventNameCount = static_cast<int32_t>(sizeof(AppEventNames) / sizeof(AppEventNames[0]));

}
