#include "game/app/ProductGroupNames.h"

namespace Kest::ProductGroups {

#define KEST_DEFINE_PRODUCT_TYPE_GROUP(name) const StringT<char> name(#name);
KEST_PRODUCT_TYPE_GROUP_NAMES(KEST_DEFINE_PRODUCT_TYPE_GROUP)
#undef KEST_DEFINE_PRODUCT_TYPE_GROUP

#define KEST_LIST_PRODUCT_TYPE_GROUP(name) &name,
const StringT<char>* const AllNames[] = { KEST_PRODUCT_TYPE_GROUP_NAMES(KEST_LIST_PRODUCT_TYPE_GROUP) };
#undef KEST_LIST_PRODUCT_TYPE_GROUP

const int32_t NameCount = static_cast<int32_t>(sizeof(AllNames) / sizeof(AllNames[0]));

}
