#pragma once

#include <memory>

namespace Kest {

class Font;

namespace Resources {

// The holder of the "SHARED" screen group: the fonts and basic interface art
// that every screen may draw. One process-wide instance exists, empty, from
// program start; the start-up loading fills it and game code reads its
// members directly. So far it holds only what the product lines measure with.
class SharedBundle {
public:
    static SharedBundle& Get();

    // The line font of product amounts; null until the fonts are loaded.
    std::shared_ptr<Font> fontSize18;
};

}

}
