#pragma once

#include <cstddef>
#include <cstdint>

namespace Kest {

// The game's key codes are the Windows virtual-key codes; SDL's key codes
// are translated through one table. Letters and digits map to their upper
// case and digit characters (the key's meaning in the current layout, as
// virtual keys are), the rest through the table.
struct VirtualKeys {
    struct Row {
        int32_t sdlKey;
        int32_t virtualKey;
    };

    // 0 for a key the game has no code for.
    static int32_t FromSdlKey(int32_t sdlKey);
    // The character the platform reports for the key, besides the key
    // itself: 8 Backspace, 9 Tab, 13 Enter, 27 Escape; else 0 (typed text
    // arrives as text instead).
    static uint32_t ControlCharacter(int32_t virtualKey);

    static const Row* Table(size_t& count);
};

}
