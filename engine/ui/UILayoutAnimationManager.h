#pragma once

#include "engine/text/StringT.h"

#include <vector>

namespace Kest {

// The animations of one layout. It starts empty; the layout's animations are
// registered into it when UI animations are loaded, and it remembers which
// animations were asked to play so the layout's attach and update steps can
// drive it.
class UILayoutAnimationManager {
public:
    UILayoutAnimationManager() = default;
    virtual ~UILayoutAnimationManager() = default;

    // Starts or restarts the named animation.
    virtual void Play(const StringT<char>& name) { m_played.push_back(name); }
    virtual void Update(float dt) {}

    const std::vector<StringT<char>>& GetPlayed() const { return m_played; }

private:
    std::vector<StringT<char>> m_played;
};

}
