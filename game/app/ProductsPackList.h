#pragma once

#include "engine/text/StringT.h"
#include "game/app/DropTable.h"

namespace Kest {

// A pack-list text read into a drop table: "|" separates the alternative
// packs, "," the items of a pack (the pack text form of ProductsPack). Empty
// alternatives are left out, so empty text gives a table without entries.
DropTable ParseProductsPackList(StringViewT<char> text);

}
