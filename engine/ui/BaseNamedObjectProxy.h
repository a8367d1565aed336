#pragma once

#include "engine/text/StringT.h"
#include "engine/ui/UIServices.h"

namespace Kest {

// The named-object side of a named widget: the game's named-object manager
// can block the widget (it then ignores pointer input) or release it again;
// a widget can also be marked as never blocked.
class BaseNamedObjectProxy {
public:
    enum State : int {
        Initial = 0,
        NeverBlocked = 1,
        Blocked = 2,
        Released = 3,
    };

    virtual ~BaseNamedObjectProxy() = default;

    int GetNamedObjectState() const { return m_state; }
    virtual bool IsBlocked() const { return m_state == Blocked; }
    // A proxy marked never blocked keeps its state.
    virtual void SetBlocked(bool blocked)
    {
        if (m_state != NeverBlocked)
            m_state = blocked ? Blocked : Released;
    }
    // Set by the named-object manager.
    void SetNamedObjectState(int state) { m_state = state; }

protected:
    int m_state { Initial };
};

// A widget class W made nameable: while its named object blocks it, it is not
// available. Registration under the tag happens when the widget is attached,
// once a named-object manager exists.
template<class W, class Extra>
class NamedWidget : public W, public BaseNamedObjectProxy {
public:
    using W::W;
    ~NamedWidget() override = default;

    virtual void MarkNeverBlocked() { m_state = NeverBlocked; }
    // The tag under which the proxy registers; empty by default.
    virtual void GetNamedObjectTag(StringT<char>& tag) const { tag.Clear(); }
    virtual bool IsAvailable() const { return m_state != Blocked; }
    virtual bool CanRegisterNamedObject() const { return true; }

    // Registers under the tag with the named-object manager, once.
    void OnAttached() override
    {
        W::OnAttached();
        const UIServices::NamedObjectRegistrar& registrar = UIServices::Get().namedObjectRegistrar;
        if (!CanRegisterNamedObject() || m_state != Initial || !registrar)
            return;
        StringT<char> tag;
        GetNamedObjectTag(tag);
        registrar(this, tag);
    }

    // A blocked widget swallows presses and releases entirely.
    void OnPointerDown(float x, float y, int button) override
    {
        if (IsAvailable())
            W::OnPointerDown(x, y, button);
    }

    void OnPointerUp(float x, float y, int button) override
    {
        if (IsAvailable())
            W::OnPointerUp(x, y, button);
    }
};

}
