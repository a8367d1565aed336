#pragma once

namespace Kest {

// Something drawn inside a classic interface widget whose opacity is its own
// times its parent's. The parent hands its effective opacity down each frame.
class InterfaceElement {
public:
    virtual ~InterfaceElement() = default;
    // Composes the effective opacity; the time is not used.
    virtual void OnUpdate(float dt);

    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }
    void SetInheritedOpacity(float opacity) { m_inheritedOpacity = opacity; }
    float GetInheritedOpacity() const { return m_inheritedOpacity; }
    float GetEffectiveOpacity() const { return m_effectiveOpacity; }

protected:
    // Both factors are clamped to 0..1 and written back, so a stray value
    // set once does not keep leaking into later frames.
    void ComposeOpacity();

    float m_opacity { 1.0f };
    float m_inheritedOpacity { 1.0f };
    float m_effectiveOpacity { 1.0f };
};

}
