#pragma once

namespace Kest {

// Something the level screen updates once a frame while it is in the
// screen's effect list: sprite effects and level entities.
class LevelEffect {
public:
    virtual ~LevelEffect() = default;

    virtual void UpdateEffect(float dt) {}

    // Nothing of the effect is drawn while it is false.
    bool IsEffectVisible() const { return m_effectVisible; }
    void SetEffectVisible(bool visible) { m_effectVisible = visible; }

private:
    bool m_effectVisible { true };
};

}
