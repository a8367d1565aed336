#include "game/app/AppSaveKeys.h"

namespace Kest {

#define KEST_DEFINE_APP_SAVE_KEY(holder, name, text) const StringT<char> holder::name(text);
KEST_APP_SAVE_KEYS(KEST_DEFINE_APP_SAVE_KEY)
#undef KEST_DEFINE_APP_SAVE_KEY

#define KEST_LIST_APP_SAVE_KEY(holder, name, text) { &holder::name, text },
const AppSaveKey AppSaveKeyTable[] = { KEST_APP_SAVE_KEYS(KEST_LIST_APP_SAVE_KEY) };
#undef KEST_LIST_APP_SAVE_KEY

const int32_t AppSaveKeyCount = static_cast<int32_t>(sizeof(AppSaveKeyTable) / sizeof(AppSaveKeyTable[0]));

}
