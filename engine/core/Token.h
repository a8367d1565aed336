#pragma once

#include <memory>

namespace Kest {

class TokenableBase;
template<class L> class Tokenable;

// One subscription handle. The subscriber owns it; destroying it ends the
// subscription. Either end may die first: when the notifier goes, its tokens are
// detached and stay harmless until their holders destroy them.
class TokenBase {
public:
    virtual ~TokenBase() = default;

    TokenBase(const TokenBase&) = delete;
    TokenBase& operator=(const TokenBase&) = delete;

    virtual bool IsDetached() const = 0;

protected:
    friend class TokenableBase;

    TokenBase() = default;

    // Only the notifier may detach: a token detached behind its back would stay
    // in the notifier's table and be touched after its holder freed it.
    virtual void Detach() = 0;
};

template<class L>
class Token final : public TokenBase {
public:
    ~Token() override { Release(); }

    bool IsDetached() const override { return !m_owner || !m_listener; }

    L* GetListener() const { return m_listener; }
    Tokenable<L>* GetOwner() const { return m_owner; }

    // Ends the subscription now when it is still attached; the token stays
    // (detached) with its holder.
    void Release();

private:
    friend class Tokenable<L>;

    Token(Tokenable<L>* owner, L* listener)
        : m_owner(owner)
        , m_listener(listener)
    {
    }

    void Detach() override
    {
        m_owner = nullptr;
        m_listener = nullptr;
    }

    Tokenable<L>* m_owner { nullptr };
    L* m_listener { nullptr };
};

// The owning form in which every subscribe operation hands a token out.
template<class L>
using TokenPtr = std::unique_ptr<Token<L>>;

}

// Token<L>::Release needs the complete notifier type; including it here lets a
// holder destroy its token after including this header alone.
#include "engine/core/Tokenable.h"
