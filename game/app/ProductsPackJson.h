#pragma once

#include "engine/json/Forward.h"
#include "engine/text/StringViewT.h"
#include "engine/ui/Forward.h"
#include "game/app/ProductsPack.h"

namespace Kest {

// Product packs kept in JSON trees, in the two forms the game's data uses: an
// object of amounts by type name (saves and server records), and the pack's
// text form in a string member (descriptions).

// The member object's members as product amounts: names are registered
// product type names or old boost names; unknown names are skipped and
// amounts of one type are summed. Empty for a null handle, a missing member
// or one that is not an object.
ProductsPack ReadIdAmountMap(const JsonHelper& json, StringViewT<char> name);
// An object with one 64-bit member per product, named by the product type's
// registered name, in pack order, inserted or replaced under the name.
// Nothing for a null handle.
void WriteIdAmountMap(JsonHelper& json, StringViewT<char> name, const ProductsPack& pack);

// The pack read from the member's text (the view's GetString, so an
// inheritance view's look-up applies); empty when it is missing or unreadable.
ProductsPack ReadProductsPack(const JsonReadOnlyWrapper& view, StringViewT<char> key);
// When the view's TryGetString succeeds: out is the pack read from its text.
// False and out untouched otherwise.
bool TryReadProductsPack(const JsonReadOnlyWrapper& view, StringViewT<char> key, ProductsPack& out);

}
