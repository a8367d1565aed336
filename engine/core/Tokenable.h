#pragma once

#include "engine/core/Token.h"

#include <cstddef>
#include <unordered_map>

namespace Kest {

// The token table shared by every notifier kind: which live tokens belong to
// which listener. The table never owns the tokens.
class TokenableBase {
public:
    TokenableBase(const TokenableBase&) = delete;
    TokenableBase& operator=(const TokenableBase&) = delete;

    // Live (attached) tokens handed out by this notifier.
    size_t GetTokenCount() const { return m_tokens.size(); }

protected:
    TokenableBase() = default;
    ~TokenableBase();

    void AddToken(const void* listener, TokenBase* token);
    bool HasToken(const void* listener) const;
    // Forgets the entry of this one token, leaving other tokens of the listener.
    void EraseToken(const void* listener, const TokenBase* token);
    // Forgets and detaches every token of the listener.
    void DetachTokensOf(const void* listener);

private:
    // A multimap, not a map: a notifier that hands out a second token for the same
    // listener without detaching the first must still be able to detach both when
    // it dies, or the first would point at freed memory.
    std::unordered_multimap<const void*, TokenBase*> m_tokens;
};

// A notifier that hands out tokens for listeners of kind L.
template<class L>
class Tokenable : public TokenableBase {
public:
    Tokenable() = default;
    // Detaching happens in ~TokenableBase, after the derived lists are gone.
    virtual ~Tokenable() = default;

    // Ends the subscription of the token: forgets it, removes its listener and
    // detaches it. Null tokens and tokens of other notifiers are ignored.
    virtual void Unsubscribe(Token<L>* token)
    {
        if (!token || token->m_owner != this)
            return;
        L* listener = token->m_listener;
        EraseToken(listener, token);
        RemoveListener(listener);
        token->Detach();
    }

    virtual void RemoveListener(L* listener) = 0;

protected:
    // Makes the token for a listener the caller has just added.
    TokenPtr<L> CreateToken(L* listener)
    {
        TokenPtr<L> token(new Token<L>(this, listener));
        AddToken(listener, token.get());
        return token;
    }
};

template<class L>
void Token<L>::Release()
{
    if (m_owner)
        m_owner->Unsubscribe(this);
}

}
