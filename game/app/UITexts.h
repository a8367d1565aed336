#pragma once

#include "engine/text/StringT.h"
#include "game/app/ProductType.h"

#include <cstdint>

namespace Kest {

// The fixed interface texts (action tooltips, HUD hints, construction tips,
// level-end labels, inventory and map texts) that HUD, panel and dialog code
// asks for by slot instead of by localisation key. Slots are empty until Load.
// No lock: Load and every reader run on the main thread.
class UITexts {
public:
    static constexpr int32_t Count = 165;

    // Slot i = the localised text of key i; a key the localisation table
    // lacks leaves the key itself. Calling it again refreshes every slot.
    static void Load();
    // Callers pass constant slots 0..Count-1; the slot is not checked.
    static const StringT<char16_t>& Get(int32_t slot);
    // The tooltip of a basic resource; "Unknown type" for every other type.
    static const StringT<char16_t>& GetResourceTip(ProductType type);

    // The localisation key of a slot.
    static const char* GetKey(int32_t slot);
};

}
